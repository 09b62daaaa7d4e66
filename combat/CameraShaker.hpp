#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector.hpp"

// Shakes the object it sits on (the camera) around its resting place.
class CameraShaker : public eng::Component {
  public:
    static constexpr float kDefaultMagnitude = 0.7f;

    float shakeDuration = 0.0f;
    float shakeMagnitude = kDefaultMagnitude;
    float dampingSpeed = 1.0f;
    eng::Vec3 initialPosition{};

    // Ignored while a shake runs.
    void Shake(float duration);
    void FixedShake(float duration, float magnitude);

  private:
    eng::Routine ShakeRoutine();
};
