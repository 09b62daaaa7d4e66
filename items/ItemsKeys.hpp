#pragma once
// Save-record keys of the inventory and its places.

#include "core/SaveKey.hpp"

namespace ItemsKeys {
inline constexpr SaveKey CharacterOnce{"CharacterOnce"}; // the character screen's tutorial was shown
inline constexpr SaveKey CostLevel{"CostLevel"};         // inventory places bought for diamonds
inline constexpr SaveKey AddSlotsUsed{"AddSlotsUsed"};   // inventory places taken for ads
} // namespace ItemsKeys
