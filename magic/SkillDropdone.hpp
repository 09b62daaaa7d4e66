#pragma once
// Phantom arrows: 8 arrows, 0.2 s apart, the first 0.4 s after the cast; like the downpour they look for the
// next enemy.

#include "magic/DamageSpell.hpp"

class SkillDropdone : public DamageSpell {
  public:
    std::vector<int> damageMult; // percent of the tap damage per hit, by level
    eng::Prefab arrows;

    void Start() override;
    // Bound to the spell's battle button; false when nothing was cast.
    bool StartArrows();
};
