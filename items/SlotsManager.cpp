/*
 * Carries item ids from the place record to the slot objects: an id read from ItemPlaces becomes a
 * definition through ItemView, is put in the slot's item, and OnItemChanged tells the slot.
 * SetSlotsCount does this for the whole screen at start, while the other methods repeat it for the
 * grid, for one place or for one id. The record decides what a place holds, so an id taken from
 * the cache is written back with ItemPlaces::Set. Objects are fetched through SlotObject, which
 * may create them or return null.
 */
#include "items/SlotsManager.hpp"

#include "core/InventorySaver.hpp"
#include "items/EquipSlot.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "items/ItemsKeys.hpp"

void SlotsManager::Start() {
    SetSlotsCount();
    InventorySaver& inv = InventorySaver::Store();
    if (inv.HasKey(ItemsKeys::CharacterOnce)) return;
    const int held = ItemPlaces::Held(kGiftOre);
    // Tops the ore up to 24 instead of adding 24: a player holding 10 gets 14, one holding 24 or
    // more gets none.
    if (held <= kGiftOreCount - 1) inv.AddNoQuestions(kGiftOre, kGiftOreCount - held);
    // Raised by the difference, so the counter on screen shows the gift at once.
    if (ms && ms->GetDiamonds() < BigAmount(kGiftDiamonds))
        ms->IncreaseDiamonds(BigAmount(kGiftDiamonds) - ms->GetDiamonds());
    RefreshItemById(kGiftOre);
    inv.SetInt(ItemsKeys::CharacterOnce, 1);
}

eng::GameObject* SlotsManager::SlotObject(int place) {
    if (place < 0) return nullptr;
    const auto i = static_cast<std::size_t>(place);
    if (i >= slots.size() && makeSlot) {
        // Grows without gaps so that index and place stay equal: with 10 objects, asking for place
        // 12 makes 10, 11 and 12.
        while (slots.size() <= i)
            slots.emplace_back(makeSlot(static_cast<int>(slots.size())));
    }
    return i < slots.size() ? slots[i].get() : nullptr;
}

ItemSlot* SlotsManager::ItemSlotAt(int place) {
    eng::GameObject* obj = SlotObject(place);
    return obj ? obj->GetComponent<ItemSlot>() : nullptr;
}

EquipSlot* SlotsManager::EquipSlotAt(int place) {
    eng::GameObject* obj = SlotObject(place);
    return obj ? obj->GetComponent<EquipSlot>() : nullptr;
}

void SlotsManager::SetSlotsCount() {
    for (int place = 0; place < ItemPlaces::kEquipPlaces; ++place) {
        if (EquipSlot* eq = EquipSlotAt(place)) {
            eq->item = ItemView::Definition(ItemPlaces::Get(place));
            eq->OnItemChanged();
        }
    }
    for (int place = ItemPlaces::kEquipPlaces; place < ItemPlaces::Count(); ++place) {
        eng::GameObject* obj = SlotObject(place);
        if (!obj) continue;
        obj->SetActive(true);
        ItemSlot* slot = obj->GetComponent<ItemSlot>();
        if (!slot) continue;
        if (ItemPlaces::Get(place) != 0) {
            slot->item = ItemView::Definition(ItemPlaces::Get(place));
        } else if (const auto id = ItemPlaces::TakeCached()) {
            slot->item = ItemView::Definition(*id);
            ItemPlaces::Set(place, *id);
        }
        slot->OnItemChanged();
    }
}

// Unlike SetSlotsCount, this leaves out objects that are switched off and clears the item of an
// empty place when nothing is cached.
void SlotsManager::UpdateItems() {
    for (int place = ItemPlaces::kEquipPlaces; place < ItemPlaces::Count(); ++place) {
        eng::GameObject* obj = SlotObject(place);
        ItemSlot* slot = obj && obj->activeSelf() ? obj->GetComponent<ItemSlot>() : nullptr;
        if (!slot) continue;
        if (ItemPlaces::Get(place) != 0) {
            slot->item = ItemView::Definition(ItemPlaces::Get(place));
        } else if (const auto id = ItemPlaces::TakeCached()) {
            ItemPlaces::Set(place, *id);
            slot->item = ItemView::Definition(*id);
        } else {
            slot->item = nullptr;
        }
        slot->OnItemChanged();
    }
}

void SlotsManager::RefreshItem(int index) {
    ItemSlot* slot = ItemSlotAt(index);
    if (!slot) return;
    const InventoryItem* def = ItemView::Definition(ItemPlaces::Get(index));
    if (slot->item != def) slot->item = def;
    // Told even when the definition is unchanged, as after Start adds ore to a place that already
    // shows it.
    slot->OnItemChanged();
}

void SlotsManager::RefreshItemById(int id) {
    for (int place = ItemPlaces::kEquipPlaces; place < ItemPlaces::Count(); ++place)
        if (ItemPlaces::Get(place) == id) RefreshItem(place);
}

void SlotsManager::GetDeque(int index) {
    ItemSlot* slot = ItemSlotAt(index);
    if (const auto id = ItemPlaces::TakeCached()) {
        // Stored even without a slot object, so the id taken from the cache is kept. The place
        // must be free, since its old id is overwritten.
        ItemPlaces::Set(index, *id);
        if (slot) slot->item = ItemView::Definition(*id);
    }
    if (slot) slot->OnItemChanged();
}

void SlotsManager::AddInventorySlots() {
    InventorySaver& inv = InventorySaver::Store();
    for (int k = 0; k < kSlotsPerPurchase; ++k) {
        inv.saveData.savedItems.Add(0);
        // The appended zero is the last entry: a list of 40 gives places 40 to 44.
        const int place = inv.saveData.savedItems.Count() - 1;
        if (eng::GameObject* obj = SlotObject(place)) obj->SetActive(true);
        GetDeque(place);
    }
    inv.SaveWithTime();
}
