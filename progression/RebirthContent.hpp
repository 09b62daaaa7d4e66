#pragma once
// The rebirth shop's bonuses (assets/content/rebirth.json): for each of the eight bonus keys its caption,
// icon, price in diamonds per level and the value its key holds at every level.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct RebirthBonusDef {
    std::string key;           // "RebithOne" ... "RebithEight"
    std::string caption, icon; // caption key of assets/strings, icon of assets/icons
    int cost = 0;              // diamonds per level
    std::vector<int> multiple; // value at each level: starts at 0, rises level by level
    std::string unit;          // shown after the value: "%", or nothing when the file leaves it out
};

class RebirthContent {
  public:
    static constexpr std::array<const char*, 8> kKeys{"RebithOne",   "RebithTwo",  "RebithThree",
                                                      "RebithFour",  "RebithFive", "RebithSix",
                                                      "RebithSeven", "RebithEight"};
    // The highest value each key may hold, where a reader would misbehave beyond it: the spell cooldowns
    // ("RebithFive") and the enemies' miss chance and the helpers' interval ("RebithSeven") are percentages
    // taken off.
    static constexpr std::array<int, 8> kMaxValue{10000, 10000, 10000, 10000, 90, 10000, 90, 10000};

    std::array<RebirthBonusDef, 8> bonuses; // in kKeys order

    static std::filesystem::path DefaultFile();
    // Throws ContentError "<file>:<line>: <field>: <problem>".
    static RebirthContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static RebirthContent Load(const std::filesystem::path& file);
};
