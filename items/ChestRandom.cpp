#include "items/ChestRandom.hpp"

#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/AchieveOpenChest.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "items/SlotsManager.hpp"
#include "platform/services/Random.hpp"

void ChestRandom::UseButton() {
    myDelegate.Invoke();
}

void ChestRandom::SetCount() {
    if (!count) return;
    const auto& counts = InventorySaver::Store().saveData.savedCount;
    count->text = std::to_string(chestId >= 0 && chestId < counts.Count() ? counts[chestId] : 0);
}

int ChestRandom::SumOfWeights(const std::vector<ChestItem>& items) {
    long long sum = 0;
    for (const ChestItem& it : items)
        if (it.chance > 0) sum += it.chance;
    return sum > 0x7fffffff ? 0x7fffffff : static_cast<int>(sum);
}

int ChestRandom::Pick(const std::vector<ChestItem>& items, int r) {
    long long s = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int w = items[i].chance;
        if (w <= 0) continue;
        if (s <= r && r < s + w) return static_cast<int>(i);
        s += w;
    }
    return -1;
}

int ChestRandom::Open(int maxValue, SlotsManager* sm, eng::GameObject* noSlots, AchieveOpenChest* achive) {
    InventorySaver& inv = InventorySaver::Store();
    const auto& counts = inv.saveData.savedCount;
    if (chestId < 0 || chestId >= counts.Count()) return 0;
    const int held = counts[chestId];
    if (held <= 0 || maxValue <= 0) return 0;
    // Chests still waiting in the overflow queue are not in the bag yet: taking one from a stack that
    // has no place would leave the count as it was and pay the item for nothing.
    const int chestPlace = ItemPlaces::Holding(chestId);
    if (chestPlace < 0) {
        if (noSlots) noSlots->SetActive(true);
        return 0;
    }
    const int picked = Pick(items, eng::Random::Default().Range(0, maxValue));
    if (picked < 0) return 0; // nothing to draw: the chest stays
    const int id = items[static_cast<std::size_t>(picked)].itemId;

    if (held > 1) {
        const int place = inv.HasPlace(id);
        if (place < 0) {
            if (noSlots) noSlots->SetActive(true);
            return 0;
        }
        inv.SubItem(chestId, 1);
        SetCount();
        inv.AddItem(id, 1, place);
        ShowWin(id);
        if (sm) {
            sm->RefreshItem(place);
            sm->RefreshItemById(chestId);
        }
    } else {
        // The last chest: its own place is free for the item, and a full inventory never loses it.
        inv.SubItem(chestId, 1);
        SetCount();
        inv.AddNoQuestions(id, 1);
        ShowWin(id);
        if (sm) {
            sm->RefreshItemById(id);
            sm->RefreshItem(chestPlace);
        }
    }
    if (topImg) topImg->sprite = top;
    if (botImg) botImg->sprite = bot;
    if (effect) effect->SetActive(true);
    if (achive) achive->AdChest();
    lastWon_ = id;
    StoreAutoSave::Request();
    return id;
}

void ChestRandom::ShowWin(int id) {
    const InventoryItem* item = ItemView::Definition(id);
    if (!item) return;
    ItemView::ShowIcon(iconWin.get(), *item);
    if (textWin) textWin->text = ItemView::Name(*item);
}
