#include "tools/gen_helpers/HelperCurves.hpp"

#include "core/BalanceTable.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How the helpers play together. Row c is the helper's level count; the card shows c + the kind's start
// level (0, 80, 160, 240), and the figures follow the balance table at that shown level d:
// - the knight strikes for 220 % of the tap damage of level d every 2 s, the warrior for 80 % of it
//   every 1.5 s and the mage for 150 % every 3 s, each percentage rising by 3 % of itself with every
//   shown level up to level 100 (19 times the first figure there, then constant): the player's own
//   damage outgrows the plain tap damage of a level through gear, critical hits, spells and rebirth
//   bonuses, and a helper kept level with the player keeps a share only so. In four-hour balance
//   runs the knight alone does about a fifth of a casual player's damage in the first hour and a
//   tenth in hours 2 to 4, less for the keener tappers: he helps without doing the tapping;
// - the healer gives back twice an enemy strike of level d every 4 s;
// - the next level costs the gold of a few kills of its level (6, 8, 10 and 12 kills by kind), so
//   a player who keeps them up still has gold for the rest of the game.
// The shop sells each helper from its start level on, so a helper never strikes from beyond the
// player's level.
namespace helpers {
namespace {

constexpr int kRows = 1002;

struct Column {
    std::vector<BigAmount> BalanceTable::*follows; // the balance column the figure follows
    int startLevel;
    int percent; // of that column at the shown level, for a helper's first level
    bool price;  // the price of the next level rather than the figure of this one
};

// A striking helper's percentage grows by kGrowthPercent with every shown level up to kGrowthUntil, and
// stays there: the player's own damage outgrows the plain tap damage of a level (gear, critical hits,
// spells, rebirth bonuses), so a helper kept level with the player keeps its share only so.
constexpr int kGrowthPercent = 3;
constexpr int kGrowthUntil = 100;

// In the table's column order.
constexpr std::array<Column, 8> kColumns{{
    {&BalanceTable::damageForLevel, 0, 220, false},     // knight damage
    {&BalanceTable::mobGoldForLevel, 0, 600, true},     // knight price
    {&BalanceTable::mobDamageForLevel, 80, 200, false}, // healer heal
    {&BalanceTable::mobGoldForLevel, 80, 800, true},
    {&BalanceTable::damageForLevel, 160, 80, false}, // warrior damage
    {&BalanceTable::mobGoldForLevel, 160, 1000, true},
    {&BalanceTable::damageForLevel, 240, 150, false}, // mage damage
    {&BalanceTable::mobGoldForLevel, 240, 1200, true},
}};

} // namespace

std::string GenerateTable(std::string_view balanceTable) {
    BalanceTable balance;
    (void)balance.Load(balanceTable); // the generated table reads without a problem; a test checks it
    std::string out;
    for (int c = 0; c < kRows; ++c) {
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
            const Column& col = kColumns[k];
            // A price buys the next level, so it follows the level it reaches.
            const int shown = std::min(c + col.startLevel + (col.price ? 1 : 0),
                                       static_cast<int>(BalanceTable::kLevels) - 1);
            const bool strike = !col.price && col.follows == &BalanceTable::damageForLevel;
            BigAmount v = (balance.*col.follows)[static_cast<std::size_t>(shown)] * col.percent / 100;
            if (strike) {
                // Exact: (100 + g)^n / 100^n with whole numbers, truncated once.
                const int n = std::min(shown, kGrowthUntil);
                BigAmount up = 1, down = 1;
                for (int i = 0; i < n; ++i) {
                    up *= 100 + kGrowthPercent;
                    down *= 100;
                }
                v = (balance.*col.follows)[static_cast<std::size_t>(shown)] * col.percent * up / (down * 100);
            }
            if (v < 1) v = 1; // nothing is free and no helper strikes for nothing
            if (k > 0) out += ';';
            out += v.ToString();
        }
        out += '\n';
    }
    return out;
}

} // namespace helpers
