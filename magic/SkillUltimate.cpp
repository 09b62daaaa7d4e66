/*
 * Each cast runs its own Mark routine, while the listener held between OnEnable and OnDisable
 * raises the shared tic.
 */
#include "magic/SkillUltimate.hpp"

#include "combat/Sfx.hpp"
#include "core/MoneySystem.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void SkillUltimate::Start() {
    ReadLevel(MagicKeys::DeathMark, true);
}

void SkillUltimate::OnEnable() {
    hits_ = Enemy::markedHit.Listen([this] { ++tic; });
}

void SkillUltimate::OnDisable() {
    hits_.Reset();
}

bool SkillUltimate::StartAtack() {
    enemy = spell::CurrentEnemy();
    if (!enemy) return false;
    Snapshot(damageMult);
    Effect(effect, enemy.get());
    PlaySfx("Ult");
    StartRoutine(Mark(enemy, damage));
    return true;
}

// Both arguments are copies kept by the routine, so a later cast that overwrites enemy and damage
// leaves this one alone.
eng::Routine SkillUltimate::Mark(eng::Ref<Enemy> target, BigAmount hit) {
    co_await spell::Wait(0.4f);
    if (!spell::Hittable(target.get())) co_return;
    // Set before the two hits, so that they are taken by a marked enemy and can count into tic.
    target->dethMark = true;
    target->Damaged(hit);
    spell::ShowNumber(em.get(), damageText, *target, MoneySystem::ValueToUI(hit.ToString()));
    target->Damaged(hit);
    eng::Ref<eng::GameObject> sign;
    if (mark) {
        eng::GameObject* anchor =
            target->spawnTextTransfrom ? target->spawnTextTransfrom.get() : target->gameObject();
        sign = eng::Instantiate(mark, anchor->position(), anchor);
    }

    co_await spell::Wait(3.0f);
    // The enemy may have gone during the wait, so the reference is tested again before use.
    if (!target) co_return;
    // An enemy that turned immune loses the mark too: left on, it would never strike again and would go
    // on counting every hit into the next detonation.
    target->dethMark = false;
    if (sign) eng::GameObject::Destroy(sign.get());
    if (target->skillDoNotAttack) co_return;
    Effect(splashPart, target.get());
    // With a hit of 50 and tic at 12, the blast is 600.
    const BigAmount blast = hit * tic;
    target->Damaged(blast);
    spell::ShowNumber(em.get(), damageText, *target, MoneySystem::ValueToUI(blast.ToString()));
}
