#pragma once
// The caves (assets/content/caves.json): for each of the seven caves its name (a caption key), picture,
// duration in seconds and what it pays: diamonds, a gold multiplier (gold = the experience of the
// player's level x the multiplier) and spell points, any of them absent.

#include "platform/ui/UiGeometry.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CaveDef {
    std::string name; // caption key
    std::string icon;
    eng::Color tint{1, 1, 1, 1};
    int time = 60;
    std::optional<std::string> diamonds;
    std::optional<int> gold;
    std::optional<int> magic;
};

class CaveContent {
  public:
    static constexpr int kCaves = 7;

    std::vector<CaveDef> caves;

    static std::filesystem::path DefaultFile();
    // Throws ContentError "<file>:<line>: <field>: <problem>".
    static CaveContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static CaveContent Load(const std::filesystem::path& file);
};
