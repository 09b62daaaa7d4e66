/*
 * Turns the number of the choice into an achievement id and reports it.
 */
#include "magic/AchieveMagicChoose.hpp"

#include "core/AchievementSignal.hpp"

void AchieveMagicChoose::SetAchieve(int i) {
    ReachAchievement(i == 0 ? 46 : 45);
}
