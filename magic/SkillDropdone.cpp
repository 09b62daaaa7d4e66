/*
 * Casts a volley through the shared DamageSpell routine: the 0.2 s lead plus eight gaps of 0.2 s
 * puts the last arrow at 1.8 s.
 */
#include "magic/SkillDropdone.hpp"

#include "combat/Sfx.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void SkillDropdone::Start() {
    ReadLevel(MagicKeys::PhantomArrows, true);
}

bool SkillDropdone::StartArrows() {
    Snapshot(damageMult);
    enemy = spell::CurrentEnemy();
    eng::GameObject* flight = Effect(arrows, nullptr);
    StartRoutine(Volley(0.2f, 8, 0.2f, Target::LookAgain, flight));
    PlaySfx("ArrowFall");
    return true;
}
