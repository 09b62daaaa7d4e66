#pragma once
// Save-record keys of the map list ("Map" itself is the battle's: CombatKeys::Map).

#include "core/SaveKey.hpp"

namespace WorldKeys {
inline constexpr SaveKey MapStart{"MapStart"}; // list index the next visit glides to
inline constexpr SaveKey AdOpenedLevel{
    "AdOpenedLevel"}; // the map opened early by an ad, until the level opens it
} // namespace WorldKeys
