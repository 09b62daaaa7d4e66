#pragma once
// The pickaxe tiers (assets/content/pickaxes.json): each tier's picture and tint, and the price of the
// tiers after the first, in gold or diamonds.

#include "platform/ui/UiGeometry.hpp"

#include <array>
#include <filesystem>
#include <string>

struct PickAxeTier {
    std::string icon;
    eng::Color tint{1, 1, 1, 1};
    std::string cost = "0"; // decimal text; tier 1 is owned from the start
    bool diamonds = false;
};

class PickAxeContent {
  public:
    static constexpr int kTiers = 5;

    std::array<PickAxeTier, kTiers> tiers; // tier t at index t - 1

    static std::filesystem::path DefaultFile();
    // Throws ContentError "<file>:<line>: <field>: <problem>".
    static PickAxeContent Parse(const std::string& file, const std::string& text);
    // Reads and parses `file`; throws ContentError.
    static PickAxeContent Load(const std::filesystem::path& file);
};
