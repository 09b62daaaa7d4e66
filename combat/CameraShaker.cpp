/*
 * Jolts the object to a random offset each frame until shakeDuration, both countdown and busy
 * flag, runs out, then puts it back.
 */
#include "combat/CameraShaker.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/RandomPoints.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/Random.hpp"

void CameraShaker::Shake(float duration) {
    if (shakeDuration > 0.0f) return;
    initialPosition = gameObject()->transform.localPosition;
    shakeDuration = duration;
    StartRoutine(ShakeRoutine());
}

void CameraShaker::FixedShake(float duration, float magnitude) {
    // Tested before the magnitude is written, or a refused call would still change the running
    // shake's strength.
    if (shakeDuration > 0.0f) return;
    shakeMagnitude = magnitude;
    Shake(duration);
}

eng::Routine CameraShaker::ShakeRoutine() {
    auto& t = gameObject()->transform;
    while (shakeDuration > 0.0f) {
        t.localPosition = initialPosition + eng::InsideUnitSphere(eng::Random::Default()) * shakeMagnitude;
        // With dampingSpeed 2, a duration of 1 lasts about half a second.
        shakeDuration -= eng::Time::deltaTime() * dampingSpeed;
        co_await eng::NextFrame();
    }
    shakeDuration = 0.0f;
    t.localPosition = initialPosition;
    shakeMagnitude = kDefaultMagnitude;
}
