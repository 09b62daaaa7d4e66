/*
 * Computes spell damage and delivers it: callers look up the enemy and the manager, fix a damage
 * value, then call Hit for each blow. Hit shows the number through ShowNumber and then passes the
 * damage on. Wait and StopParticles serve the routines that space the blows.
 */
#include "magic/SpellHit.hpp"

#include "combat/CombatEffects.hpp"
#include "combat/DamageText.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ParticleSystem.hpp"

namespace spell {

// Multiplies before dividing to keep small bases alive: base 7 at 150 percent gives 1050 / 100 =
// 10, and a rebith of 15 adds 150 / 100 = 1, so 11.
BigAmount HitDamage(const BigAmount& base, int percent, int rebith) {
    const BigAmount d1 = base * percent / 100;
    return d1 + d1 * rebith / 100;
}

BigAmount PoisonDamage(const BigAmount& base, int percent, int rebith) {
    return base * (percent + rebith) / 100;
}

Enemy* CurrentEnemy() {
    eng::GameObject* obj = eng::FindWithTag("Enemy");
    return obj ? obj->GetComponent<Enemy>() : nullptr;
}

EnemyManager* FindEnemyManager() {
    eng::GameObject* obj = eng::FindWithTag("EM");
    return obj ? obj->GetComponent<EnemyManager>() : nullptr;
}

void ShowNumber(EnemyManager* em, const eng::Prefab& damageText, const Enemy& enemy,
                const std::string& text) {
    if (!damageText) return;
    eng::GameObject* canvas = em ? em->canvas.get() : nullptr;
    eng::GameObject* number = eng::Instantiate(damageText, enemy.TextAnchorPosition(), canvas);
    number->transform.localScale = {1.0f, 1.0f, 1.0f};
    const eng::GameObject* anchor =
        enemy.spawnTextTransfrom ? enemy.spawnTextTransfrom.get() : enemy.gameObject();
    // Placed as the tap numbers are, so a spell's numbers rise from the same spot.
    if (em) em->numberSpread.Place(number, *anchor);
    if (auto* dt = number->GetComponentInChildren<DamageText>(true)) dt->text = text;
}

void Hit(EnemyManager* em, const eng::Prefab& damageText, Enemy& enemy, const BigAmount& damage,
         bool showMiss) {
    // Shown first, so position and "miss" reflect the enemy before the blow. The damage is passed
    // on even after a "miss".
    ShowNumber(em, damageText, enemy,
               showMiss && enemy.stopScr ? std::string("miss") : MoneySystem::ValueToUI(damage.ToString()));
    enemy.Damaged(damage);
}

// The pause is tested only once the time is up; one that ended earlier adds no delay here.
eng::Routine Wait(float seconds) {
    co_await eng::Seconds(seconds);
    if (CombatEffects::gameStops) co_await eng::Until([] { return !CombatEffects::gameStops; });
}

void StopParticles(eng::GameObject* effect) {
    if (!effect || effect->destroyPending()) return;
    if (auto* ps = effect->GetComponent<eng::ParticleSystem>()) ps->Stop();
    for (eng::GameObject* child : effect->children())
        StopParticles(child);
}

} // namespace spell
