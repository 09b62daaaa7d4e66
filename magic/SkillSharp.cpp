/*
 * Needs an enemy at the cast, takes the damage for the level, then has Volley deal both cuts to
 * that same enemy.
 */
#include "magic/SkillSharp.hpp"

#include "combat/Sfx.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void SkillSharp::Start() {
    ReadLevel(MagicKeys::LaceratedWounds, true);
}

bool SkillSharp::StartSharp() {
    enemy = spell::CurrentEnemy();
    if (!enemy) return false;
    Snapshot(damageMult);
    eng::GameObject* cuts = Effect(effect, enemy.get());
    PlaySfx("Wounds");
    StartRoutine(Volley(0.0f, 2, 0.3f, Target::CastOn, cuts));
    return true;
}
