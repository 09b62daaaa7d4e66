#pragma once
// Binds the places of the save record to the place objects of the character screen: the seven
// equipment places and the grid of inventory places, which it fills from the overflow cache whenever a
// place is free. Also gives the first-visit gift.

#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <functional>
#include <vector>

class ItemSlot;
class EquipSlot;

class SlotsManager : public eng::Component {
  public:
    static constexpr int kGiftOre = 81; // copper ore
    static constexpr int kGiftOreCount = 24;
    static constexpr int kGiftDiamonds = 550;
    static constexpr int kSlotsPerPurchase = 5;

    // One object per place, by place number: 0 to 6 carry an EquipSlot, from 7 on an ItemSlot.
    std::vector<eng::Ref<eng::GameObject>> slots;
    // Makes the object of a place the array does not hold yet (a record with more places than the
    // screen was built for); may be empty.
    std::function<eng::GameObject*(int place)> makeSlot;
    eng::Ref<MoneySystem> ms;

    void Start() override;

    void SetSlotsCount();
    void UpdateItems();
    void RefreshItem(int index);
    void RefreshItemById(int id);
    // Fills place `index` from the front of the overflow cache, if any; refreshes its slot.
    void GetDeque(int index);
    // Five more empty places, each filled from the cache in turn; saved at once.
    void AddInventorySlots();

    ItemSlot* ItemSlotAt(int place);
    EquipSlot* EquipSlotAt(int place);

  private:
    eng::GameObject* SlotObject(int place);
};
