#pragma once
// The death mark. 0.4 s after the cast the enemy is marked and hit twice; for 3 s every hit it takes,
// from taps, spells or helpers, counts into `tic`, and the marked enemy does not strike. Then the mark
// detonates for the hit times `tic`. The counter keeps counting over all casts while the spell exists.

#include "magic/DamageSpell.hpp"

#include "platform/engine/Event.hpp"

class SkillUltimate : public DamageSpell {
  public:
    std::vector<int> damageMult; // percent of the tap damage per hit, by level
    eng::Prefab effect;          // at the cast, on the enemy
    eng::Prefab mark;            // follows the marked enemy until the detonation
    eng::Prefab splashPart;      // the detonation

    // Hits counted while an enemy carries the death mark.
    int tic = 0;

    void Start() override;
    // Counts while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Bound to the spell's battle button; false when nothing was cast.
    bool StartAtack();

  private:
    eng::Routine Mark(eng::Ref<Enemy> target, BigAmount hit);

    eng::ScopedListener hits_;
};
