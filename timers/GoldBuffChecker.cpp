/*
 * Takes the buff up in Start and writes goldBuff, skipping the write without ms.
 */
#include "timers/GoldBuffChecker.hpp"

#include "timers/TimersKeys.hpp"

GoldBuffChecker::GoldBuffChecker() : BuffChecker(TimersKeys::GoldBuffChecker, kValue) {}

void GoldBuffChecker::Start() {
    if (Activate(false)) StartCountdown();
}

void GoldBuffChecker::Apply(int amount, bool /*midBattle*/) {
    if (ms) ms->goldBuff = amount;
}
