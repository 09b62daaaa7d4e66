#include "items/AchieveOpenChest.hpp"

#include "core/AchievementSignal.hpp"
#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"

void AchieveOpenChest::Start() {
    buyChest = InventorySaver::Store().GetInt(ItemsKeys::AchieveChest, 0);
}

void AchieveOpenChest::AdChest() {
    // Read again: another chest screen may have counted since this one started.
    buyChest = InventorySaver::Store().GetInt(ItemsKeys::AchieveChest, buyChest);
    const int before = buyChest++;
    ReachCountAchievement(before, kFirstAchievement);
    // Kept in the record at once, so leaving the screen or a killed game does not lose the count.
    Save();
}

void AchieveOpenChest::Save() const {
    InventorySaver::Store().SetInt(ItemsKeys::AchieveChest, buyChest);
}

void AchieveOpenChest::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

void AchieveOpenChest::OnApplicationQuit() {
    Save();
}
