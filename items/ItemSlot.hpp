#pragma once
// One inventory place of the character screen (place 7 or later) and its item panels: a wearable
// item's panel (wear, sell, compared with the worn item of its type) and a stack's panel (sell part or
// all of the stack, the count chosen with minus and plus).

#include "core/BigAmount.hpp"
#include "core/InventoryItem.hpp"
#include "core/MoneySystem.hpp"
#include "items/EquipSlot.hpp"
#include "items/ItemView.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <string>

// The panels every inventory slot of a screen shares.
struct ItemSlotPanels {
    // Wearable items.
    eng::Ref<eng::GameObject> openTab;
    eng::Ref<eng::Text> itemName, itemLevel, itemCost;
    eng::Ref<eng::Image> itemImage;
    ItemView::StatTexts stats;
    eng::Ref<eng::Button> pickBtn;
    // Stacks.
    eng::Ref<eng::GameObject> openTab2;
    eng::Ref<eng::Text> itemName1, description, countText1, itemCost1, sellCountText;
    eng::Ref<eng::Image> itemImage1, coin;
    std::string diamondCoin = "cut-diamond", moneyCoin = "coins";
    eng::Color diamondTint{0.45f, 0.86f, 1.0f, 1.0f}, moneyTint{0.96f, 0.70f, 0.22f, 1.0f};
    eng::Ref<eng::Button> countMinus, countPlus;
    // Both; a stack panel with a sell button of its own uses sellStack instead.
    eng::Ref<eng::Button> sellPicked, sellStack;
};

class ItemSlot : public eng::Component {
  public:
    // Scene configuration.
    const InventoryItem* item = nullptr; // nullptr or entry 0: an empty place
    int index = 7;
    eng::Ref<MoneySystem> ms;
    eng::Ref<SlotsManager> sm;
    std::array<eng::Ref<EquipSlot>, kTypeCount> eqpSlots;
    ItemSlotPanels panels;
    eng::Ref<eng::Text> countText; // stack size on the slot
    eng::Callback closeTab1;       // after every sale from a panel

    // Working state.
    int level = 0; // the player's, read at creation
    int id = 0;
    BigAmount pays;
    int count = 1;                 // selected for a stack sale
    eng::Ref<eng::Image> itemIcon; // the slot's second child

    void Awake() override;

    bool empty() const { return ItemView::IsNone(item); }
    void OnItemChanged();
    void ItemOnClick();
    void Swap();
    void Sell();
    void SellByCount();
    void Plus();
    void Minus();

  private:
    void ShowSelection();
    void Rebind(const eng::Ref<eng::Button>& button, void (ItemSlot::*op)(), bool thenClose);
};
