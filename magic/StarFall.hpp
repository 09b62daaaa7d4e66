#pragma once
// Star fall: 20 stars, 1 s apart, the first 1 s after the cast. Always on the battle screen, also before it
// is learned.

#include "magic/DamageSpell.hpp"

class StarFall : public DamageSpell {
  public:
    std::vector<int> damageMult; // percent of the tap damage per hit, by level
    eng::Prefab effect;

    void Start() override;
    // Bound to the spell's battle button; false when nothing was cast.
    bool StartRain();
};
