#pragma once
// Bloody downpour: 26 drops, 0.3 s apart, the first 1.3 s after the cast; a drop that finds no enemy is lost,
// the next one looks for the new enemy.

#include "magic/DamageSpell.hpp"

class SkillRain : public DamageSpell {
  public:
    std::vector<int> damageMult; // percent of the tap damage per hit, by level
    eng::Prefab rain;

    void Start() override;
    // Bound to the spell's battle button; false when nothing was cast.
    bool StartRain();
};
