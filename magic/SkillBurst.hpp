#pragma once
// A burst spell's effect object: its animation calls GiveDamage at the moments the blow lands and Destroy
// at its end. The hit is fixed when the effect appears, from the damage track's table value (not the tap
// damage with its bonuses), the level's percentage and the rebirth bonus.

#include "combat/EnemyManager.hpp"
#include "core/BigAmount.hpp"
#include "core/GameManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"

#include <string>
#include <vector>

class SkillBurst : public eng::Component {
  public:
    // Scene configuration.
    std::string name;            // the spell's level key
    std::vector<int> damageMult; // percent of the damage track's value per hit, by level
    eng::Prefab damageText;

    // Working state.
    int index = 0;
    int magicRebith = 0;
    BigAmount damage;
    eng::Ref<GameManager> gm;
    eng::Ref<EnemyManager> em;
    int hits = 0;

    void Start() override;
    // Bound to the effect's animation.
    void GiveDamage();
    void Destroy();
};
