#pragma once
// One panel of a screen file on its own, for looking at it: `--screenshot out.png --screen
// battle/DeathScreen`.

#include <string>

class ContentRegistry;
namespace eng {
class Engine;
}

// Builds the screen file `spec` names ("battle"), or only the node its path names ("battle/DeathScreen"),
// opened even where the file starts it hidden, its siblings on the way left out. Empty on success,
// otherwise what is wrong.
std::string BuildScreenPanel(eng::Engine& engine, const std::string& spec, const ContentRegistry& content);
