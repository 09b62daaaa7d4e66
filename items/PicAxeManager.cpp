/*
 * Redraws the cave screen from the stored pickaxe tier, once in Start and again whenever PicAxeBuy
 * calls ReCount after a purchase.
 */
#include "items/PicAxeManager.hpp"

#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"

int PicAxeManager::OpenCaves(int tier) {
    switch (tier) {
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 5;
    case 5:
        return 7;
    default:
        return 1;
    }
}

void PicAxeManager::Start() {
    ReCount();
}

void PicAxeManager::ReCount() {
    count = InventorySaver::Store().GetInt(ItemsKeys::PickAxe, 1);
    const int t = count;
    for (auto& h : hand)
        if (h) h->SetActive(false);
    if (t >= 1 && static_cast<std::size_t>(t) <= hand.size() && hand[t - 1]) hand[t - 1]->SetActive(true);
    // The bound includes t itself: tier 2 hides locks 0, 1 and 2.
    for (int i = 0; i <= t && static_cast<std::size_t>(i) < locks.size(); ++i)
        if (locks[i]) locks[i]->SetActive(false);
    // Tier 1 disables no button; tier 3 disables buttons 0 and 1.
    for (int i = 0; i <= t - 2 && static_cast<std::size_t>(i) < interact.size(); ++i)
        if (interact[i]) interact[i]->interactable = false;
    const int n = OpenCaves(t);
    for (std::size_t i = 0; i < caves.size(); ++i) {
        const bool open = static_cast<int>(i) < n;
        // A cave past n is not switched off here; only its sign changes.
        if (open && caves[i]) caves[i]->SetActive(true);
        if (i < caveLocks.size() && caveLocks[i]) caveLocks[i]->SetActive(!open);
    }
    if (recounted) recounted(t);
}
