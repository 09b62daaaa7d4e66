#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector.hpp"

#include <string>

// A floating damage number: shows `text` and drifts toward a random point within `range`.
class DamageText : public eng::Component {
  public:
    int range = 1;
    std::string text; // set by whoever spawns the number
    eng::Vec2 way{};

    void Start() override;
    void Update() override;
    // Bound to the end of the number's clip.
    void Destroy();
};

// Moves a world position toward `target` by the fraction of the frame time (clamped to 0..1), z set to 0.
eng::Vec3 DriftToward(eng::Vec3 position, eng::Vec2 target, float frameTime);
