#pragma once
// Save-record keys the cooldown timers read. The timers' own keys are configured per timer.

#include "core/SaveKey.hpp"

namespace TimersKeys {
inline constexpr SaveKey RebithFive{"RebithFive"}; // rebirth bonus: shorter cooldowns, percent
} // namespace TimersKeys
