#pragma once
// The step the snapping lists share (the map list and PanSkroll), run once per fixed step: the entries
// stand one under another at `pos` (the content position that centres each), the one nearest the
// middle is chosen, the entries near it grow toward a target scale, and while no finger drags and no
// fling runs the content eases onto the chosen entry. At its ends the list loses its inertia.

#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

#include <vector>

class SnapList {
  public:
    static constexpr float kFlingSpeed = 400.0f; // faster than this the list does not snap

    struct Settings {
        float snapSpeed = 10.0f;
        float unit = 100.0f; // the distance unit of the scale rule
        float scaleOffset = 1.0f;
        float scaleSpeed = 10.0f;
        float scaleLift = 0.3f;      // added to the clamped scale: the centred entry grows to 1 + this
        bool neighboursOnly = false; // true: only the chosen entry and its two neighbours are visited
    };

    // The working state of one list; the owner keeps it in its own fields.
    struct State {
        const std::vector<eng::Ref<eng::RectTransform>>& entries;
        const std::vector<eng::Vec2>& pos;
        std::vector<eng::Vec2>& scale;
        eng::RectTransform& content;
        eng::ScrollRect* scrollRect;
        bool isScrolling;
        int& selected;
        eng::Vec2& contentVector;
    };

    // Smoothstep of speed × the fixed-step length, clamped to [0, 1].
    static float Ease(float speed);
    // The scale an entry `d` away from the middle grows toward: scaleOffset / (d / unit) clamped to
    // [0.5, 1], plus the lift; a distance of 0 is an infinite value, clamped like any other.
    static float TargetScale(float d, const Settings& s);
    // Moves entry i of `entries` (i from 1) to entry i-1's vertical position + step, keeping its own
    // horizontal one; pos[i] is the negated position, pos[0] (0, 0).
    static void Layout(const std::vector<eng::Ref<eng::RectTransform>>& entries, float step,
                       std::vector<eng::Vec2>& pos, std::vector<eng::Vec2>& scale);
    static void Step(State st, const Settings& s);
};
