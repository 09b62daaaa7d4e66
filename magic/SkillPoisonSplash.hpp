#pragma once
// Poison splash: 8 doses, 1 s apart, on the enemy it was cast on; the rebirth bonus joins the percentage.

#include "magic/DamageSpell.hpp"

class SkillPoisonSplash : public DamageSpell {
  public:
    std::vector<int> stat;            // percent of the tap damage per hit, by level
    eng::Prefab poisonPart, atackEff; // the cloud at the cast, a splash at every hit

    void Start() override;
    // Bound to the spell's battle button; false when nothing was cast.
    bool StartPoison();

  protected:
    void OnHit(Enemy& target) override;
};
