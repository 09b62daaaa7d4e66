#pragma once
// The common part of the spells cast from a battle button that hit the current enemy a fixed number of
// times: the level and rebirth bonus read at start, the damage fixed at the cast, and the volley routine.
// A volley either looks the enemy up again whenever it is gone (and skips the hits that find none), or
// keeps to the enemy it was cast on and ends once that one is gone or immune.

#include "combat/Enemy.hpp"
#include "combat/EnemyManager.hpp"
#include "core/BigAmount.hpp"
#include "core/SaveKey.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"

#include <vector>

class DamageSpell : public eng::Component {
  public:
    // Scene configuration.
    eng::Prefab damageText;                 // floating number, carries a DamageText
    eng::Ref<eng::GameObject> effectParent; // where the cast's effects go; the scene root when unset

    // Working state.
    int index = 0;       // spell level
    int magicRebith = 0; // "RebithSix", percent
    BigAmount damage;    // one hit, fixed at the cast
    eng::Ref<EnemyManager> em;
    eng::Ref<Enemy> enemy;

    int castCount() const noexcept { return casts_; }

  protected:
    enum class Target { LookAgain, CastOn };

    // Reads the level under `key`, the rebirth bonus and the tap-damage controller; a spell that is not
    // learned hides its button when `hideUnlearned`.
    void ReadLevel(SaveKey key, bool hideUnlearned);
    // Fixes `damage` from the tap damage now: the level's percentage of `table`, then the rebirth bonus.
    void Snapshot(const std::vector<int>& table);
    // Waits `lead`, then `count` times waits `interval` and hits. However the volley ends, the particles
    // of `effect` (the cast's effect object) stop: those in flight fade out, no new ones come.
    eng::Routine Volley(float lead, int count, float interval, Target target,
                        eng::Ref<eng::GameObject> effect = {});
    // Creates `effect` at the enemy's text anchor, or with its own placement when `enemy` is null.
    eng::GameObject* Effect(const eng::Prefab& effect, const Enemy* at) const;
    // Called after each hit of a volley.
    virtual void OnHit(Enemy& /*target*/) {}

    int casts_ = 0;
};
