#include "tools/gen_helpers/HelperCurves.hpp"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// How the helpers play together. Row c is the helper's level count; the card shows c + the kind's start
// level (0, 80, 160, 240), and the figures follow the balance table at that shown level d:
// - the knight strikes for the tap damage of level d every 2 s, the warrior for 80 % of it every
//   1.5 s and the mage for 150 % every 3 s: kept level with the player, the three together add about
//   a third of a steady tapper's damage, so they help without doing the tapping;
// - the healer gives back twice an enemy strike of level d every 4 s;
// - the next level costs the gold of a few kills of its level (6, 8, 10 and 12 kills by kind), so
//   a player who keeps them up still has gold for the rest of the game.
namespace helpers {
namespace {

constexpr int kRows = 1002;
constexpr int kBalanceRows = 1002;

struct Column {
    int balanceField; // field of the balance table the figure follows
    int startLevel;
    int percent; // of that field at the shown level
    bool price;  // the price of the next level rather than the figure of this one
};

// In the table's column order.
constexpr std::array<Column, 8> kColumns{{
    {3, 0, 100, false},  // knight damage: damageForLevel
    {7, 0, 600, true},   // knight price: mobGoldForLevel
    {5, 80, 200, false}, // healer heal: mobDamageForLevel
    {7, 80, 800, true},
    {3, 160, 80, false}, // warrior damage
    {7, 160, 1000, true},
    {3, 240, 150, false}, // mage damage
    {7, 240, 1200, true},
}};

std::vector<std::vector<mpz_class>> ParseBalance(std::string_view text) {
    std::vector<std::vector<mpz_class>> rows;
    std::size_t pos = 0;
    while (rows.size() < kBalanceRows) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) break;
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        std::vector<mpz_class> fields;
        for (std::size_t b = 0;;) {
            const std::size_t semi = line.find(';', b);
            mpz_class v;
            if (v.set_str(std::string(line.substr(b, semi == std::string_view::npos ? line.npos : semi - b)),
                          10) != 0)
                v = 0;
            fields.push_back(v);
            if (semi == std::string_view::npos) break;
            b = semi + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

} // namespace

std::string GenerateTable(std::string_view balanceTable) {
    const auto balance = ParseBalance(balanceTable);
    auto at = [&](int level, int field) -> mpz_class {
        if (balance.empty()) return 0;
        const auto& row =
            balance[static_cast<std::size_t>(std::min<int>(level, static_cast<int>(balance.size()) - 1))];
        return static_cast<std::size_t>(field) < row.size() ? row[static_cast<std::size_t>(field)]
                                                            : mpz_class(0);
    };
    std::string out;
    for (int c = 0; c < kRows; ++c) {
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
            const Column& col = kColumns[k];
            // A price buys the next level, so it follows the level it reaches.
            const int shown = std::min(c + col.startLevel + (col.price ? 1 : 0), kBalanceRows - 1);
            mpz_class v = at(shown, col.balanceField) * col.percent / 100;
            if (v < 1) v = 1; // nothing is free and no helper strikes for nothing
            if (k > 0) out += ';';
            out += v.get_str();
        }
        out += '\n';
    }
    return out;
}

} // namespace helpers
