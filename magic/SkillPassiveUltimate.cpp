/*
 * Start gathers the parts and the saved levels, then starts Fire, which waits, picks one enemy and
 * deals the same hit to it until the count is full or the enemy can no longer be hit. Both ways
 * lead to StopParticles, which removes the object.
 */
#include "magic/SkillPassiveUltimate.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/TableAt.hpp"
#include "core/InventorySaver.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellHit.hpp"
#include "platform/ui/Image.hpp"

void SkillPassiveUltimate::Start() {
    em = spell::FindEnemyManager();
    const auto& kids = gameObject()->children();
    fire = kids.empty() ? nullptr : kids.front();
    particles = fire ? fire->GetComponent<eng::ParticleSystem>() : nullptr;
    InventorySaver& inv = InventorySaver::Store();
    magicRebith = inv.GetInt(MagicKeys::RebithSix, 0);
    ultIndex = inv.GetInt(CombatKeys::DemonicCall, 0);
    // Comes last, as Fire takes em, ultIndex and magicRebith from the lines above.
    StartRoutine(Fire());
}

void SkillPassiveUltimate::StopParticles() {
    if (particles) particles->Stop();
    if (fire)
        if (auto* picture = fire->GetComponent<eng::Image>()) picture->SetEnabled(false);
    // Long enough for the last number to be read.
    eng::GameObject::Destroy(gameObject(), 1.0f);
}

eng::Routine SkillPassiveUltimate::Fire() {
    // Also when the routine is stopped with its object, the embers stop coming.
    const spell::StopParticlesAtEnd embers{fire};
    dmg = spell::HitDamage(em ? em->damage : BigAmount(0), ListAt(damage, ultIndex), magicRebith);
    co_await spell::Wait(1.0f);
    enemy = spell::CurrentEnemy();
    co_await spell::Wait(0.25f);
    for (int i = 1; i <= kHits; ++i) {
        if (!spell::Hittable(enemy.get())) break;
        spell::Hit(em.get(), damageText, *enemy, dmg);
        ++hits;
        // Leaves before another wait, so the fire goes out with the last hit, at 1.25 + 15 * 0.25
        // = 5 s.
        if (i == kHits) break;
        co_await spell::Wait(0.25f);
    }
    StopParticles();
}
