#pragma once
// Save-record keys of the inventory and its places.

#include "core/SaveKey.hpp"

namespace ItemsKeys {
inline constexpr SaveKey CharacterOnce{
    "CharacterOnce"};                            // the first-visit gift was given (only presence counts)
inline constexpr SaveKey CostLevel{"CostLevel"}; // purchases of five more places made
inline constexpr SaveKey AddSlotsUsed{
    "AddSlotsUsed"}; // gold purchases of places since the last one through an ad
inline constexpr SaveKey FirstForge{
    "FirstForge"};                           // the shop's first-visit top-up was given (presence counts)
inline constexpr SaveKey Step{"Step"};       // sentences done in the current tutorial conversation
inline constexpr SaveKey PickAxe{"PickAxe"}; // owned pickaxe tier, 1 to 5
inline constexpr SaveKey AchieveChest{"AchieveChest"}; // chests opened so far
} // namespace ItemsKeys
