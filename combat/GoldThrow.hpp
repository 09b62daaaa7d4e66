#pragma once
// The coins and the floating gold figure a paying enemy leaves at its text anchor.

#include "core/BigAmount.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"

// Spawns `part` at `anchor`, and `text` under `canvas` at `anchor` at scale 1 with `gold` in short
// notation. Either template may be empty.
void ThrowGold(const eng::Prefab& part, const eng::Prefab& text, eng::Vec3 anchor, eng::GameObject* canvas,
               const BigAmount& gold);
