#pragma once
// Save-record keys of the in-app store: the once-only marks of the three packs (value 1 once granted;
// kept across rebirth).

#include "core/SaveKey.hpp"

namespace ServicesKeys {
inline constexpr SaveKey StarterPack_Bought{"StarterPack_Bought"};
inline constexpr SaveKey AdvancedPack_Bought{"AdvancedPack_Bought"};
inline constexpr SaveKey LegendaryPack_Bought{"LegendaryPack_Bought"};
} // namespace ServicesKeys
