/*
 * Refuses the cast when no enemy exists, before anything is snapshotted or spawned; otherwise the
 * spawned effect is handed to the volley routine.
 */
#include "magic/StarFall.hpp"

#include "combat/Sfx.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void StarFall::Start() {
    ReadLevel(MagicKeys::Skill5, false);
}

bool StarFall::StartRain() {
    enemy = spell::CurrentEnemy();
    if (!enemy) return false;
    Snapshot(damageMult);
    eng::GameObject* stars = Effect(effect, nullptr);
    PlaySfx("StarFall");
    StartRoutine(Volley(0.0f, 20, 1.0f, Target::LookAgain, stars));
    return true;
}
