#pragma once
// The gold buff: 20 % more gold on every gain while its key holds seconds.

#include "core/MoneySystem.hpp"
#include "timers/BuffChecker.hpp"

class GoldBuffChecker : public BuffChecker {
  public:
    static constexpr int kValue = 20;
    eng::Ref<MoneySystem> ms;

    GoldBuffChecker();
    void Start() override;

  protected:
    void Apply(int amount, bool midBattle) override;
};
