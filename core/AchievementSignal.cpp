/*
 * Maps a running count to an achievement index and raises it through one shared event. With first
 * = 10, countBefore 9 raises 11; a count between the steps raises nothing.
 */
#include "core/AchievementSignal.hpp"

eng::Event<int>& AchievementReached() {
    static eng::Event<int> reached;
    return reached;
}

void ReachAchievement(int index) {
    AchievementReached().Invoke(index);
}

void ReachCountAchievement(int countBefore, int first) {
    switch (countBefore) {
    case 0:
        ReachAchievement(first);
        break;
    case 9:
        ReachAchievement(first + 1);
        break;
    case 49:
        ReachAchievement(first + 2);
        break;
    case 99:
        ReachAchievement(first + 3);
        break;
    default:
        break;
    }
}
