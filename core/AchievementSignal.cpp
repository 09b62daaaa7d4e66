#include "core/AchievementSignal.hpp"

eng::Event<int>& AchievementReached() {
    static eng::Event<int> reached;
    return reached;
}

void ReachAchievement(int index) {
    AchievementReached().Invoke(index);
}
