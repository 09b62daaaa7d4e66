#pragma once
// Edit and see: F5 in the window reads the captions, the screen files and the content tables again and
// rebuilds the open scene with them, its save record kept. A bad file changes nothing but shows its error
// over the scene.

#include <filesystem>
#include <string>

class ContentRegistry;
namespace eng {
class Engine;
}

namespace ScreenReloadNames {
inline constexpr const char* kProblem = "ScreenProblem";
}

// Reads the content tables into `content` as well (all or nothing with the screens). Empty on success
// (the scene rebuilds at the end of the frame), otherwise the error, also shown on screen until tapped
// or the next good reload.
std::string ReloadScreens(eng::Engine& engine, ContentRegistry& content,
                          const std::filesystem::path& assets = std::filesystem::path(TAPFORGE_ASSET_DIR));
