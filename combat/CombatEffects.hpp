#pragma once
// The process-wide switches other subsystems use to steer combat. They live here, below everything
// that sets them, so the potions and the tutorial change combat without combat knowing them; the
// owners' names (`Player::gameStops`, `PoitionUse::poitionMiss`, `DialogueManager::canAttack`) refer
// to these same variables.
//
// The percentages the potions and buffs set per battle stay on the components that apply them:
// `EnemyManager::potionDmg`, `potionCrit`, `dmgBuff`, `deathBuff`, `MoneySystem::goldBuff` and
// `Player::expBuff`, reached through the scene's tags.

struct CombatEffects {
    // The combat pause: enemies, helpers and the boss hold while it is set.
    static inline bool gameStops = false;
    // Percentage points added to every enemy's miss chance; 0 while no dodge potion runs.
    static inline int poitionMiss = 0;
    // False while a tutorial conversation runs: enemies and hired helpers hold their attacks.
    static inline bool canAttack = true;
};
