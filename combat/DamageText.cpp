/*
 * Picks a random target when the number starts, then eases toward it on later frames, so Start has
 * to fill `way` before Update reads it.
 */
#include "combat/DamageText.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/RandomPoints.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>

eng::Vec3 DriftToward(eng::Vec3 position, eng::Vec2 target, float frameTime) {
    // The cap keeps a frame longer than one second from overshooting: t becomes 1 and the number
    // lands on the target.
    const float t = std::clamp(frameTime, 0.0f, 1.0f);
    return {position.x + (target.x - position.x) * t, position.y + (target.y - position.y) * t, 0.0f};
}

void DamageText::Start() {
    if (auto* label = GetComponentInChildren<eng::Text>(true)) label->text = text;
    way = eng::InsideUnitCircle(eng::Random::Default()) * static_cast<float>(range);
}

void DamageText::Update() {
    gameObject()->SetPosition(DriftToward(gameObject()->position(), way, eng::Time::deltaTime()));
}

void DamageText::Destroy() {
    eng::GameObject::Destroy(gameObject());
}
