#pragma once
// Where the next floating damage number appears: around the enemy's text anchor, each number at its own
// point of an evenly filled patch, so a quick run of taps reads as a spray of numbers and not as one
// blurred pile; and never up in the notice band under the top bar. Deterministic (no random draws), so
// a seeded game plays the same with or without numbers on screen.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/ui/RectTransform.hpp"

class DamageNumberSpread {
  public:
    // Half the width and height of the patch around the anchor, in canvas units.
    eng::Vec2 halfSize{200.0f, 100.0f};
    // Numbers keep below this rectangle's lower edge (the notice band); empty: no limit.
    eng::Ref<eng::RectTransform> keepBelow;

    // The offset of the n-th number from the anchor: a two-dimensional low-discrepancy sequence, so
    // consecutive numbers land far apart and any run of them covers the patch evenly.
    static eng::Vec2 Offset(unsigned n, eng::Vec2 halfSize);

    // Puts a number just spawned on its point around `anchor` (the enemy's text anchor), and counts it.
    // Between two screen rectangles the point is taken on the canvas, where the anchor is drawn.
    void Place(eng::GameObject* number, const eng::GameObject& anchor);
    unsigned placed() const { return placed_; }

  private:
    unsigned placed_ = 0;
};
