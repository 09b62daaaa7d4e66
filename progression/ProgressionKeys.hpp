#pragma once
// Save-record keys of the level-up rewards.
#include "core/SaveKey.hpp"

namespace ProgressionKeys {
// The last level whose level-up reward was paid.
inline constexpr SaveKey RegardLevel{"RegardLevel"};
} // namespace ProgressionKeys
