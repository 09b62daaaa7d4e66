#pragma once
// Save-record keys of the caves and the daily rewards.

#include "core/SaveKey.hpp"

namespace IdleKeys {
// Caves.
inline constexpr SaveKey CaveTime{"CaveTime"};         // seconds left; 0 ended, not claimed; -1 no cave
inline constexpr SaveKey DiamondMult{"DiamondMult"};   // diamonds the running cave pays (decimal text)
inline constexpr SaveKey GoldMult{"GoldMult"};         // its gold multiplier (decimal text)
inline constexpr SaveKey MagicMult{"MagicMult"};       // its spell points
inline constexpr SaveKey TrueLevel{"TrueLevel"};       // level at the first display of the result
inline constexpr SaveKey CaveAdReload{"CaveAdReload"}; // claims since the last cave ended by an ad
inline constexpr SaveKey FirstCave{"FirstCave"};       // the first-visit gold was given (presence)
inline constexpr SaveKey AchieveHike{"AchieveHike"};   // expeditions claimed

// Daily rewards.
inline constexpr SaveKey LastYear{"LastYear"};
inline constexpr SaveKey LastDay{"LastDay"};             // day of the year of the last daily reset
inline constexpr SaveKey TimeFromStart{"TimeFromStart"}; // seconds played today
inline constexpr SaveKey RewardThisDay{"RewardThisDay"}; // today's rows were drawn (presence)
inline constexpr SaveKey RwrFirst{"RwrFirst"};           // today's item of row 0
inline constexpr SaveKey RwrThird{"RwrThird"};           // today's buff of row 2
inline constexpr SaveKey FirstRwdTaken{"FirstRwdTaken"};
inline constexpr SaveKey SecondRwdTaken{"SecondRwdTaken"};
inline constexpr SaveKey ThirdRwdTaken{"ThirdRwdTaken"};
inline constexpr SaveKey AllOpened{"AllOpened"}; // the open-all ad was used today (presence)
} // namespace IdleKeys
