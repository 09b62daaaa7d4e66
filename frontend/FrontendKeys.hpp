#pragma once
// Save-record keys of the start-up flow, the tutorial, localization and the settings.

#include "core/SaveKey.hpp"
#include "items/ItemsKeys.hpp"

namespace FrontendKeys {
inline constexpr SaveKey Content{"Content"}; // scroll position of the language list
inline constexpr SaveKey Music{"Music"};     // music volume, 0..1
inline constexpr SaveKey Sound{"Sound"};     // effects volume, 0..1
inline constexpr SaveKey TermsOfUse{"TermsOfUse"};
inline constexpr SaveKey GdprCompliance{"GdprCompliance"};
// Tutorial flags, tested for presence.
// The shop reads these two; they are kept with its keys.
inline constexpr SaveKey Step = ItemsKeys::Step;
inline constexpr SaveKey FirstForge = ItemsKeys::FirstForge;
inline constexpr SaveKey FirstCave{"FirstCave"};
} // namespace FrontendKeys
