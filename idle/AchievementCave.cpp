#include "idle/AchievementCave.hpp"

#include "core/AchievementSignal.hpp"
#include "core/InventorySaver.hpp"
#include "idle/IdleKeys.hpp"

void AchievementCave::Start() {
    hike = InventorySaver::Store().GetInt(IdleKeys::AchieveHike, 0);
}

void AchievementCave::AddHike() {
    const int n = hike++;
    switch (n) {
    case 0:
        ReachAchievement(kFirstAchievement);
        break;
    case 9:
        ReachAchievement(kFirstAchievement + 1);
        break;
    case 49:
        ReachAchievement(kFirstAchievement + 2);
        break;
    case 99:
        ReachAchievement(kFirstAchievement + 3);
        break;
    default:
        break;
    }
    // Into the record with the claim, so the claim's own save carries it.
    Save();
}

void AchievementCave::Save() const {
    InventorySaver::Store().SetInt(IdleKeys::AchieveHike, hike);
}

void AchievementCave::OnDestroy() {
    Save();
}

void AchievementCave::OnApplicationPause(bool paused) {
    if (paused) Save();
}
