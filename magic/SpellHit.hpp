#pragma once
// What every damaging spell shares: the damage of one hit, fixed when the spell is cast, the current
// enemy, one hit with its floating number, and the wait between hits.

#include "combat/Enemy.hpp"
#include "combat/EnemyManager.hpp"
#include "core/BigAmount.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"

#include <utility>
#include <vector>

namespace spell {

// d1 = base × percent / 100, then d = d1 + d1 × rebith / 100 (each division truncates).
BigAmount HitDamage(const BigAmount& base, int percent, int rebith);
// The poison's rule: the rebirth bonus joins the percentage, d = base × (percent + rebith) / 100.
BigAmount PoisonDamage(const BigAmount& base, int percent, int rebith);

// The enemy tagged "Enemy", or nullptr.
Enemy* CurrentEnemy();
// The tap-damage controller tagged "EM", or nullptr.
EnemyManager* FindEnemyManager();

// Usable as a spell's target: there, and not immune to spells.
inline bool Hittable(const Enemy* e) {
    return e && !e->skillDoNotAttack;
}

// Spawns the damage number at the enemy's text anchor on the combat canvas ("miss" while the enemy is
// untouchable, unless `showMiss` is false) and passes the damage to the enemy.
void Hit(EnemyManager* em, const eng::Prefab& damageText, Enemy& enemy, const BigAmount& damage,
         bool showMiss = true);
// The number alone, showing `damage`.
void ShowNumber(EnemyManager* em, const eng::Prefab& damageText, const Enemy& enemy, const std::string& text);

// Waits `seconds` of game time (frozen at time scale 0); a wait that ends while the battle is paused
// (the player resting, dead or paused) holds until the battle goes on, so no hit lands behind a pause.
eng::Routine Wait(float seconds);

// Stops the particle systems of an effect object and its children: no new particles, the ones in flight
// live out their lives.
void StopParticles(eng::GameObject* effect);

// Stops an effect's particles when it goes out of scope: a routine holding one stops them however it
// ends (its last hit, an enemy gone, the routine stopped with its object).
struct StopParticlesAtEnd {
    explicit StopParticlesAtEnd(eng::Ref<eng::GameObject> e) : effect(std::move(e)) {}
    StopParticlesAtEnd(const StopParticlesAtEnd&) = delete;
    StopParticlesAtEnd& operator=(const StopParticlesAtEnd&) = delete;
    ~StopParticlesAtEnd() { StopParticles(effect.get()); }

    eng::Ref<eng::GameObject> effect;
};

} // namespace spell
