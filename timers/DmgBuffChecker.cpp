/*
 * Takes the buff up in Awake and leaves the inherited OnEnable to start the countdown; only
 * midBattle recomputes damage.
 */
#include "timers/DmgBuffChecker.hpp"

#include "timers/TimersKeys.hpp"

DmgBuffChecker::DmgBuffChecker() : BuffChecker(TimersKeys::DamageBuffChecker, kValue) {}

void DmgBuffChecker::Awake() {
    BuffChecker::Awake();
    Activate(false);
}

void DmgBuffChecker::Apply(int amount, bool midBattle) {
    if (!em) return;
    em->dmgBuff = amount;
    if (midBattle) em->UpdateDamage();
}
