#pragma once
// The achievement list (assets/achievements.json): one entry per index 0 to 60, each with its
// 18-character identifier on the game service and its title and description in the four languages.
// A bad file throws ContentError naming the file, the line and the field.

#include "core/ContentFile.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct AchievementDef {
    int index = 0;
    std::string id; // identifier on the game service, 18 characters
    Localized title;
    Localized description;
};

class AchievementContent {
  public:
    static constexpr int kCount = 61;

    static std::vector<AchievementDef> Parse(const std::string& file, const std::string& text);
    static std::vector<AchievementDef> Load(const std::filesystem::path& file);
};
