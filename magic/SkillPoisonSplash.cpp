/*
 * Fixes the dose at the cast and leaves the eight hits to Volley, with OnHit adding a splash at
 * each; the last dose falls at 8 s.
 */
#include "magic/SkillPoisonSplash.hpp"

#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void SkillPoisonSplash::Start() {
    ReadLevel(MagicKeys::PoisonSplash, true);
}

bool SkillPoisonSplash::StartPoison() {
    enemy = spell::CurrentEnemy();
    // Leaves before casts_ rises or anything is shown.
    if (!enemy) return false;
    damage = spell::PoisonDamage(em ? em->damage : BigAmount(0), ListAt(stat, index), magicRebith);
    ++casts_;
    eng::GameObject* cloud = Effect(poisonPart, enemy.get());
    PlaySfx("Acid");
    StartRoutine(Volley(0.0f, 8, 1.0f, Target::CastOn, cloud));
    return true;
}

void SkillPoisonSplash::OnHit(Enemy& target) {
    Effect(atackEff, &target);
}
