#include "tools/gen_balance/BalanceCurves.hpp"

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

// How the columns play together (player level L, tracks bought one point per level):
// - damage and health tracks: one shared growth curve, +22 % per level at the start rising to +30 %
//   at level 1000, so amounts pass 64 bits near level 170 and reach about 100 digits at the end;
// - an enemy of level L takes 5 taps of damageForLevel[L] at the start, 7 at level 1000 (critical
//   upgrades, gear and spells bring that back down);
// - an enemy strike takes 4 % of the health of a player whose health track matches the level at the
//   start, 6 % from level 40, about three times that of a player who never bought health (the
//   enemies' multipliers make the epic ones hit several times harder);
// - the experience of a level is that of a number of ordinary kills at that level (KillsForLevel): 3
//   at level 0, 2 more with every level up to level 50 and 3 more after it, so the first levels take
//   seconds, a level near 40 about two minutes of a casual player's tapping, and later ones many
//   minutes; the steeper rise after 50 keeps the fastest tappers from racing through the maps;
// - gold grows a little faster than the rest, so late prices reach the longest suffixes.
namespace balance {
namespace {

constexpr int kLevels = 1002;
constexpr int kCritLevels = 30;
// Ordinary kills that make up the experience of a level.
long KillsForLevel(int L) {
    constexpr long kFirst = 3, kEarlyStep = 2, kLateStep = 3, kLateFrom = 50;
    return kFirst + kEarlyStep * std::min<long>(L, kLateFrom) + kLateStep * std::max<long>(L - kLateFrom, 0);
}

// An enemy strike's share of a matching player's health, per mille: gentle while the first levels are
// learnt (and every level-up still thins the health bar), the full 6 % from level 40.
long StrikePerMille(int L) {
    return 40 + 20 * std::min(L, 40) / 40;
}

// Fixed point with 40 decimal places, so truncation never shows in the printed integers.
const mpz_class& Scale() {
    static const mpz_class s = [] {
        mpz_class v;
        mpz_ui_pow_ui(v.get_mpz_t(), 10, 40);
        return v;
    }();
    return s;
}

// A growth curve: c(0) = 1, c(L) = c(L - 1) * (1000 + startPerMille + risePerMille * L / 1000) / 1000.
std::vector<mpz_class> Curve(int startPerMille, int risePerMille) {
    std::vector<mpz_class> c(kLevels);
    c[0] = Scale();
    for (int L = 1; L < kLevels; ++L) {
        const long perMille = 1000 + startPerMille + static_cast<long>(risePerMille) * L / 1000;
        c[L] = c[L - 1] * perMille / 1000;
    }
    return c;
}

mpz_class At(const std::vector<mpz_class>& curve, int L, long factor) {
    return curve[L] * factor / Scale();
}

} // namespace

std::string GenerateTable() {
    const auto strength = Curve(220, 80); // player damage and health, enemy health and strikes
    const auto learning = Curve(215, 80); // experience
    const auto wealth = Curve(235, 95);   // gold

    std::string out;
    out.reserve(600 * 1024);
    for (int L = 0; L < kLevels; ++L) {
        const mpz_class damage = At(strength, L, 10);
        const mpz_class health = At(strength, L, 100);
        const mpz_class passiveHp = At(strength, L, 50);
        const mpz_class mobHealth = damage * (50 + 20 * L / 1000) / 10;
        mpz_class mobDamage = (passiveHp + health) * StrikePerMille(L) / 1000;
        if (mobDamage < 1) mobDamage = 1;
        const mpz_class mobExp = At(learning, L, 10);
        const mpz_class kills = KillsForLevel(L);
        const mpz_class exp = mobExp * kills;
        const mpz_class mobGold = At(wealth, L, 5);
        // Critical chance 5 % rising to 39 %, critical extra damage 50 % rising to 340 %.
        const int critChance = L < kCritLevels ? 5 + 6 * L / 5 : 0;
        const int critMult = L < kCritLevels ? 50 + 10 * L : 0;

        out += std::to_string(L);
        for (const mpz_class* v : std::initializer_list<const mpz_class*>{&exp, &health, &damage, &mobHealth,
                                                                          &mobDamage, &mobExp, &mobGold}) {
            out += ';';
            out += v->get_str(10);
        }
        out +=
            ';' + std::to_string(critChance) + ';' + std::to_string(critMult) + ';' + passiveHp.get_str(10);
        out += '\n';
    }
    return out;
}

} // namespace balance
