/*
 * Gives derived spells their steps: ReadLevel loads the figures, Snapshot works out damage from
 * them, and Volley deals it over time. Snapshot has to come before Volley, which copies damage and
 * enemy when its body begins.
 */
#include "magic/DamageSpell.hpp"

#include "combat/TableAt.hpp"
#include "core/InventorySaver.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void DamageSpell::ReadLevel(SaveKey key, bool hideUnlearned) {
    InventorySaver& inv = InventorySaver::Store();
    index = inv.GetInt(key, 0);
    magicRebith = inv.GetInt(MagicKeys::RebithSix, 0);
    em = spell::FindEnemyManager();
    if (hideUnlearned && index == 0) gameObject()->SetActive(false);
}

void DamageSpell::Snapshot(const std::vector<int>& table) {
    // Without a manager the tap damage counts as 0.
    const BigAmount base = em ? em->damage : BigAmount(0);
    damage = spell::HitDamage(base, ListAt(table, index), magicRebith);
    ++casts_;
}

eng::GameObject* DamageSpell::Effect(const eng::Prefab& effect, const Enemy* at) const {
    if (!effect) return nullptr;
    if (!at) return eng::Instantiate(effect, effectParent.get());
    eng::GameObject* obj = eng::Instantiate(effect, at->TextAnchorPosition(), effectParent.get());
    obj->transform.rotationZ = 0.0f;
    return obj;
}

eng::Routine DamageSpell::Volley(float lead, int count, float interval, Target target,
                                 eng::Ref<eng::GameObject> effect) {
    // A local, so it is destroyed on each way out, the early co_return included.
    const spell::StopParticlesAtEnd stop{std::move(effect)};
    // The cast's own damage: a second cast with its own routine keeps its own figure.
    const BigAmount hit = damage;
    eng::Ref<Enemy> e = enemy;
    if (lead > 0.0f) co_await spell::Wait(lead);
    for (int i = 0; i < count; ++i) {
        co_await spell::Wait(interval);
        if (target == Target::LookAgain) {
            if (!e) e = spell::CurrentEnemy();
            // A skipped hit still uses up its turn: a count of 5 with 2 turns lacking a hittable
            // enemy deals 3 hits.
            if (!spell::Hittable(e.get())) continue;
        } else if (!spell::Hittable(e.get())) {
            co_return;
        }
        spell::Hit(em.get(), damageText, *e, hit);
        OnHit(*e);
    }
}
