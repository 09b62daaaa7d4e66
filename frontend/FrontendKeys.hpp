#pragma once
// Save-record keys of the start-up flow, the tutorial, localization and the settings.

#include "core/SaveKey.hpp"
#include "items/ItemsKeys.hpp"
#include "progression/ProgressionKeys.hpp"

namespace FrontendKeys {
inline constexpr SaveKey Content{"Content"}; // scroll position of the language list
// The rebirth keeps the volumes, so they are named with its keys.
inline constexpr SaveKey Music = ProgressionKeys::Music;
inline constexpr SaveKey Sound = ProgressionKeys::Sound;
inline constexpr SaveKey TermsOfUse = ProgressionKeys::TermsOfUse;
inline constexpr SaveKey GdprCompliance = ProgressionKeys::GdprCompliance;
// Tutorial flags, tested for presence.
// The shop reads these two; they are kept with its keys.
inline constexpr SaveKey Step = ItemsKeys::Step;
inline constexpr SaveKey FirstForge = ItemsKeys::FirstForge;
inline constexpr SaveKey FirstCave{"FirstCave"};
} // namespace FrontendKeys
