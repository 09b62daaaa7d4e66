#pragma once
// Lacerated wounds: two cuts at 0.3 s and 0.6 s on the enemy it was cast on.

#include "magic/DamageSpell.hpp"

class SkillSharp : public DamageSpell {
  public:
    std::vector<int> damageMult; // percent of the tap damage per hit, by level
    eng::Prefab effect;

    void Start() override;
    // Bound to the spell's battle button; false when nothing was cast.
    bool StartSharp();
};
