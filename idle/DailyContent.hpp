#pragma once
// The daily rewards' authored lists (assets/content/daily.json): the items row 0 draws from each day,
// the three buffs row 2 draws from (damage, experience, gold, in that order) with their pictures and
// names, and the picture of a row already taken.

#include "core/ContentFile.hpp"
#include "platform/ui/UiGeometry.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct DailyBuff {
    std::string icon;
    eng::Color tint{1, 1, 1, 1};
    Localized names;
};

class DailyContent {
  public:
    static constexpr int kBuffs = 3; // 0 damage, 1 experience, 2 gold

    std::vector<int> items; // catalogue ids
    std::array<DailyBuff, kBuffs> buffs;
    std::string mask; // the picture of a taken row

    static std::filesystem::path DefaultFile();
    // Throws ContentError "<file>:<line>: <field>: <problem>".
    static DailyContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static DailyContent Load(const std::filesystem::path& file);
};
