/*
 * Works out one hit in Start and deals it at every GiveDamage call that finds a hittable enemy.
 */
#include "magic/SkillBurst.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/TableAt.hpp"
#include "core/InventorySaver.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/services/DebugManager.hpp"

void SkillBurst::Start() {
    InventorySaver& inv = InventorySaver::Store();
    index = inv.GetInt(SaveKey{name}, 0);
    magicRebith = inv.GetInt(MagicKeys::RebithSix, 0);
    eng::GameObject* gmObj = eng::FindWithTag("GM");
    // The instance is used only when no object has the tag; when no manager is found, the base
    // below is 0.
    gm = gmObj ? gmObj->GetComponent<GameManager>() : GameManager::instance;
    em = spell::FindEnemyManager();
    const int level = inv.GetInt(CombatKeys::Dmg, 0);
    const BigAmount base = gm ? ListAt(gm->damageForLevel, level) : BigAmount(0);
    damage = spell::HitDamage(base, ListAt(damageMult, index), magicRebith);
    eng::DebugManager::Current().Log(damage.ToString());
}

void SkillBurst::GiveDamage() {
    // The enemy is looked up at each call, so later blows can reach a new enemy; a blow without a
    // hittable one is not counted in hits.
    Enemy* e = spell::CurrentEnemy();
    if (!spell::Hittable(e)) return;
    spell::Hit(em.get(), damageText, *e, damage);
    ++hits;
}

void SkillBurst::Destroy() {
    eng::GameObject::Destroy(gameObject());
}
