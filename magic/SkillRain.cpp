#include "magic/SkillRain.hpp"

#include "combat/Sfx.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"

void SkillRain::Start() {
    ReadLevel(MagicKeys::BloodyDownpour, true);
}

bool SkillRain::StartRain() {
    Snapshot(damageMult);
    enemy = spell::CurrentEnemy();
    // The drops fall as long as the volley lasts.
    eng::GameObject* drops = Effect(rain, nullptr);
    StartRoutine(Volley(1.0f, 26, 0.3f, Target::LookAgain, drops));
    PlaySfx("BR");
    return true;
}
