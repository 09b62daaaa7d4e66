/*
 * Sets deathBuff when the penalty starts and ends, recomputing damage both times, whatever
 * midBattle says.
 */
#include "timers/DeathBuffChecker.hpp"

#include "combat/CombatKeys.hpp"

DeathBuffChecker::DeathBuffChecker() : BuffChecker(CombatKeys::DeathBuffChecker, kValue) {}

void DeathBuffChecker::Start() {
    if (Activate(true)) StartCountdown();
}

void DeathBuffChecker::Apply(int amount, bool /*midBattle*/) {
    if (!em) return;
    em->deathBuff = amount;
    em->UpdateDamage();
}
