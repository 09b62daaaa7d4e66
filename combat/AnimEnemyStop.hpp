#pragma once

#include "combat/Enemy.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

#include <cstdint>
#include <vector>

// Animation-event receiver that holds the current enemy's strikes while an animation plays: the
// events "EnemyDoNotAttack" and "EnemyDoAttack" of an animator on the same object (an enemy's
// "appear" clip holds it until it has stepped in).
class AnimEnemyStop : public eng::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    // Holds the enemy this receiver sits on, or else the scene's current enemy (tag "Enemy").
    void EnemyDoNotAttack();
    // Lets the held enemy strike again; a new enemy never inherits the release.
    void EnemyDoAttack();

  private:
    eng::Ref<Enemy> enemy_;
    std::vector<std::uint64_t> handlers_;
};
