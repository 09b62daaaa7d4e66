#include "combat/DamageNumberSpread.hpp"

#include <algorithm>
#include <cmath>

eng::Vec2 DamageNumberSpread::Offset(unsigned n, eng::Vec2 halfSize) {
    // The plastic-number sequence: the two fractional steps that spread points most evenly in a square.
    constexpr double kA1 = 0.7548776662466927, kA2 = 0.5698402909980532;
    const double k = static_cast<double>(n);
    const double u = std::fmod(0.5 + kA1 * k, 1.0), v = std::fmod(0.5 + kA2 * k, 1.0);
    return {static_cast<float>((u - 0.5) * 2.0) * halfSize.x,
            static_cast<float>((v - 0.5) * 2.0) * halfSize.y};
}

void DamageNumberSpread::Place(eng::GameObject* number, const eng::GameObject& anchor) {
    const eng::Vec2 off = Offset(placed_++, halfSize);
    auto* rt = number->GetComponent<eng::RectTransform>();
    const auto* anchorRt = anchor.GetComponent<eng::RectTransform>();
    if (!rt || !anchorRt) {
        const eng::Vec3 at = anchor.position();
        number->SetPosition({at.x + off.x, at.y + off.y, at.z});
        return;
    }
    // A UI node's transform position leaves out its anchoring, so the two are matched on the canvas.
    eng::Vec2 at = anchorRt->WorldPivot();
    rt->SetWorldPosition(at);
    if (keepBelow) {
        // Under the band the whole patch moves down, so the numbers keep their spread.
        const eng::UiRect band = keepBelow->WorldRect();
        const float highestTop = rt->WorldRect().y - halfSize.y;
        at.y += std::max(0.0f, band.y + band.h - highestTop);
    }
    rt->SetWorldPosition({at.x + off.x, at.y + off.y});
}
