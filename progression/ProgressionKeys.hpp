#pragma once
// Save-record keys of the level-up rewards and the rebirth.
#include "core/SaveKey.hpp"

namespace ProgressionKeys {
// The last level whose level-up reward was paid.
inline constexpr SaveKey RegardLevel{"RegardLevel"};

// Rebirth.
inline constexpr SaveKey RebithCountSt{"RebithCountSt"}; // number of the coming rebirth, 1 at first
inline constexpr SaveKey DiamRMult{"DiamRMult"};         // 2 once the doubling ad of this run was seen
inline constexpr SaveKey MaxLevel{"MaxLevel"};           // rebirth bonus levels bought in total
inline constexpr SaveKey RebithEight{"RebithEight"};     // read by nothing; the rebirth keeps it

// Settings the rebirth carries over (the settings screen reads them).
inline constexpr SaveKey Music{"Music"}; // music volume, 0..1
inline constexpr SaveKey Sound{"Sound"}; // effects volume, 0..1
// The player's answers to the first-launch questions (presence counts); a rebirth must not ask again.
inline constexpr SaveKey TermsOfUse{"TermsOfUse"};
inline constexpr SaveKey GdprCompliance{"GdprCompliance"};
// Bought packs (int 1) and paid link rewards (""), kept by the rebirth where they exist.
inline constexpr SaveKey StarterPackBought{"StarterPack_Bought"};
inline constexpr SaveKey AdvancedPackBought{"AdvancedPack_Bought"};
inline constexpr SaveKey LegendaryPackBought{"LegendaryPack_Bought"};
} // namespace ProgressionKeys
