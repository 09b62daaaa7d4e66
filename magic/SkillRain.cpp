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
    StartRoutine(Volley(1.0f, 26, 0.3f, Target::LookAgain));
    Effect(rain, nullptr);
    PlaySfx("BR");
    return true;
}
