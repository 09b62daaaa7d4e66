/*
 * Holds the arithmetic of a snapping list and keeps no state of its own. Layout must run first, as
 * Step measures distances against the positions it fills. Step then picks the nearest entry,
 * scales the visited ones and, unless a drag or fling is on, eases the content toward the chosen
 * one, writing results through the references in State.
 */
#include "world/SnapList.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

float SnapList::Ease(float speed) {
    // Speed 10 with a 0.02 s step gives k = 0.2 and a result of 0.104; the clamp stops a large
    // speed from overshooting.
    const float k = std::clamp(speed * eng::Time::fixedDeltaTime(), 0.0f, 1.0f);
    return 3.0f * k * k - 2.0f * k * k * k;
}

float SnapList::TargetScale(float d, const Settings& s) {
    // With unit 100, offset 1 and lift 0.3, a distance of 150 gives 0.67 + 0.3 = 0.97. With unit
    // 0, each distance above 0 falls to the lower bound.
    const float v =
        d == 0.0f ? std::numeric_limits<float>::infinity() : s.scaleOffset * (1.0f / (d / s.unit));
    return std::clamp(v, 0.5f, 1.0f) + s.scaleLift;
}

void SnapList::Layout(const std::vector<eng::Ref<eng::RectTransform>>& entries, float step,
                      std::vector<eng::Vec2>& pos, std::vector<eng::Vec2>& scale) {
    pos.assign(entries.size(), {});
    scale.assign(entries.size(), {1.0f, 1.0f});
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!entries[i] || !entries[i - 1]) continue;
        const eng::Vec2 prev = entries[i - 1]->anchoredPosition();
        const eng::Vec2 own = entries[i]->anchoredPosition();
        // Builds on the previous entry's new position, so the order must be ascending.
        entries[i]->SetAnchoredPosition({own.x, prev.y + step});
        const eng::Vec2 at = entries[i]->anchoredPosition();
        pos[i] = {-at.x, -at.y};
    }
}

void SnapList::Step(State st, const Settings& s) {
    if (st.pos.empty()) return;
    const int count = static_cast<int>(st.pos.size());
    const auto cur = [&] { return st.content.anchoredPosition(); };
    const float y = cur().y;
    // Positions fall with the index, so front is the highest y and back the lowest.
    if (st.scrollRect && !st.isScrolling && (y >= st.pos.front().y || y <= st.pos.back().y))
        st.scrollRect->inertia = false;

    float nearest = std::numeric_limits<float>::max();
    const float h = Ease(s.scaleSpeed);
    // The bound follows the chosen entry as it changes within the pass.
    const auto end = [&] { return s.neighboursOnly ? std::min(st.selected + 2, count) : count; };
    // With 3 chosen among neighbours, the pass starts at 2; if 4 proves nearest, 5 is visited too.
    // On a tie the lower index wins.
    for (int i = s.neighboursOnly ? std::max(st.selected - 1, 0) : 0; i < end(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const float d = std::abs(cur().y - st.pos[k].y);
        if (d < nearest) {
            nearest = d;
            st.selected = i;
        }
        const float t = TargetScale(d, s);
        if (eng::RectTransform* entry = k < st.entries.size() ? st.entries[k].get() : nullptr) {
            const eng::Vec3 now = entry->gameObject()->transform.localScale;
            st.scale[k] = {now.x * (1.0f - h) + t * h, now.y * (1.0f - h) + t * h};
            entry->gameObject()->transform.localScale = {st.scale[k].x, st.scale[k].y, 1.0f};
        }
    }

    const float v = st.scrollRect ? std::abs(st.scrollRect->velocity.y) : 0.0f;
    if (st.scrollRect && v < kFlingSpeed && !st.isScrolling) st.scrollRect->inertia = false;
    // A drag or fling owns the content's position, so easing waits.
    if (v > kFlingSpeed || st.isScrolling) return;
    const float k = Ease(s.snapSpeed);
    // Covers a fixed share of the remaining distance each step, so the list slows as it arrives.
    st.contentVector.y = cur().y * (1.0f - k) + st.pos[static_cast<std::size_t>(st.selected)].y * k;
    st.content.SetAnchoredPosition(st.contentVector);
}
