#pragma once

#include "combat/Enemy.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

// Animation-event receiver that holds the current enemy's strikes while an animation plays.
class AnimEnemyStop : public eng::Component {
  public:
    void EnemyDoNotAttack();
    void EnemyDoAttack();

  private:
    eng::Ref<Enemy> enemy_;
};
