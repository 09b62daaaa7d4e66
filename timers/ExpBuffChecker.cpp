/*
 * Writes the amount to the player's expBuff; nothing is recomputed, so midBattle is ignored.
 */
#include "timers/ExpBuffChecker.hpp"

#include "timers/TimersKeys.hpp"

ExpBuffChecker::ExpBuffChecker() : BuffChecker(TimersKeys::ExpBuffChecker, kValue) {}

void ExpBuffChecker::Start() {
    if (Activate(false)) StartCountdown();
}

void ExpBuffChecker::Apply(int amount, bool /*midBattle*/) {
    if (player) player->expBuff = amount;
}
