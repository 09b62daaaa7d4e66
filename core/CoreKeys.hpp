#pragma once
// Save-record keys of the wallet and the record summary. A key lives with the lowest subsystem that
// reads or writes it; the subsystems above include that header.

#include "core/SaveKey.hpp"

namespace CoreKeys {
inline constexpr SaveKey Money{"Money"};
inline constexpr SaveKey Diamonds{"Diamonds"};
inline constexpr SaveKey Level{"Level"};
inline constexpr SaveKey SkillPoint{"SkillPoint"}; // spell points
// The language index: 0 Russian, 1 English, 2 Ukrainian, 3 Hindi.
inline constexpr SaveKey Languague{"Languague"};
} // namespace CoreKeys
