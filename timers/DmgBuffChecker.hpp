#pragma once
// The damage buff: the tap damage grows by 30 % of the track's table value while its key holds seconds.
// It is taken up when the checker is created, before the tap damage is first computed, and counts from
// when it is enabled.

#include "combat/EnemyManager.hpp"
#include "timers/BuffChecker.hpp"

class DmgBuffChecker : public BuffChecker {
  public:
    static constexpr int kValue = 30;
    eng::Ref<EnemyManager> em;

    DmgBuffChecker();
    void Awake() override;

  protected:
    void Apply(int amount, bool midBattle) override;
};
