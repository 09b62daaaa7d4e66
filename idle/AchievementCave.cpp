#include "idle/AchievementCave.hpp"

#include "core/AchievementSignal.hpp"
#include "core/InventorySaver.hpp"
#include "idle/IdleKeys.hpp"

void AchievementCave::Start() {
    hike = InventorySaver::Store().GetInt(IdleKeys::AchieveHike, 0);
}

void AchievementCave::AddHike() {
    const int n = hike++;
    ReachCountAchievement(n, kFirstAchievement);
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
