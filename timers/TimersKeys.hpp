#pragma once
// Save-record keys the cooldown timers, potions and buffs read. The timers' and potion buttons' own
// keys are configured per button; the death penalty's key is CombatKeys::DeathBuffChecker, written by
// the death screen below.

#include "core/SaveKey.hpp"

namespace TimersKeys {
inline constexpr SaveKey RebithFive{"RebithFive"}; // rebirth bonus: shorter cooldowns, percent

// Potions drunk, per kind, over every potion button.
inline constexpr SaveKey AchievePotHp{"AchievePotHp"};
inline constexpr SaveKey AchievePotDmg{"AchievePotDmg"};
inline constexpr SaveKey AchievePotMiss{"AchievePotMiss"};
inline constexpr SaveKey AchievePotCrit{"AchievePotCrit"};

// Seconds left of a timed buff; the key's presence switches the buff on.
inline constexpr SaveKey GoldBuffChecker{"GoldBuffChecker"};
inline constexpr SaveKey ExpBuffChecker{"ExpBuffChecker"};
inline constexpr SaveKey DamageBuffChecker{"DamageBuffChecker"};
} // namespace TimersKeys
