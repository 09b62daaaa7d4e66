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

void DamageNumberSpread::Place(eng::GameObject* number, eng::Vec3 anchor) {
    const eng::Vec2 off = Offset(placed_++, halfSize);
    number->SetPosition(anchor);
    // Under a band the whole patch moves down, so the numbers keep their spread.
    float down = 0.0f;
    auto* rt = number->GetComponent<eng::RectTransform>();
    if (keepBelow && rt) {
        const eng::UiRect band = keepBelow->WorldRect();
        const float highestTop = rt->WorldRect().y - halfSize.y;
        down = std::max(0.0f, band.y + band.h - highestTop);
    }
    // Canvas and world y both grow downward.
    number->SetPosition({anchor.x + off.x, anchor.y + off.y + down, anchor.z});
}
