#pragma once
// Edit and see: F5 in the window reads the captions and the screen files again and rebuilds the open
// scene with them, its save record kept. A bad file changes nothing but shows its error over the scene.

#include <filesystem>
#include <string>

namespace eng {
class Engine;
}

namespace ScreenReloadNames {
inline constexpr const char* kProblem = "ScreenProblem";
}

// Empty on success (the scene rebuilds at the end of the frame), otherwise the error, also shown on
// screen until tapped or the next good reload.
std::string ReloadScreens(eng::Engine& engine,
                          const std::filesystem::path& assets = std::filesystem::path(TAPFORGE_ASSET_DIR));
