#pragma once
// The penalty after a reload from the death screen: the tap damage is 20 % lower while its key holds
// seconds (3 minutes of play after each such reload).

#include "combat/EnemyManager.hpp"
#include "timers/BuffChecker.hpp"

class DeathBuffChecker : public BuffChecker {
  public:
    static constexpr int kValue = 20;
    eng::Ref<EnemyManager> em;

    DeathBuffChecker();
    void Start() override;

  protected:
    void Apply(int amount, bool midBattle) override;
};
