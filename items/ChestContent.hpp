#pragma once
// The chest screen's authored numbers (assets/content/chests.json): for every chest kind its price in
// keys and limit, whether it is a gear chest (weights by level tier) or a universal one (one item by
// level), the tier formula of the gear chests, the pictures of the opened chest and the weighted items.

#include "items/ChestRandom.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct ChestDef {
    enum class Kind { Gear, Universal };

    int id = 0;
    Kind kind = Kind::Universal;
    int cost = 1;
    int maxItems = 0x7fffffff;
    int start = 0, step = 1, setItemCount = 1; // gear chests only
    std::string top, bot;
    std::vector<ChestItem> items;
};

class ChestContent {
  public:
    static constexpr int kGearTiers = 5;
    static constexpr int kMaxWeight = 100000;

    std::vector<ChestDef> chests;

    const ChestDef* Find(int chestId) const;

    static std::filesystem::path DefaultFile();
    // Throws ContentError "<file>:<line>: <field>: <problem>".
    static ChestContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static ChestContent Load(const std::filesystem::path& file);
};
