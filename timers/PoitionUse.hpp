#pragma once

#include "combat/CombatEffects.hpp"
#include "platform/engine/Component.hpp"

// A potion button. The dodge potion's bonus is one value for the whole process: every enemy strike adds
// it to its miss chance while a dodge potion runs.
class PoitionUse : public eng::Component {
  public:
    // Percentage points added to every enemy's miss chance; 0 while no dodge potion runs.
    static constexpr int& poitionMiss = CombatEffects::poitionMiss;
};
