#pragma once
// The experience buff: 20 % more experience on every gain while its key holds seconds.

#include "combat/Player.hpp"
#include "timers/BuffChecker.hpp"

class ExpBuffChecker : public BuffChecker {
  public:
    static constexpr int kValue = 20;
    eng::Ref<Player> player;

    ExpBuffChecker();
    void Start() override;

  protected:
    void Apply(int amount, bool midBattle) override;
};
