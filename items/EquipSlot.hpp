#pragma once
// One equipment place of the character screen (places 0 to 6, one per item Type). It shows the worn
// item, publishes its five stats into its own entry of the stats sheet, opens the worn-item panel with
// a sell button, and serves as the comparison view when an inventory item of its type is inspected.

#include "core/InventoryItem.hpp"
#include "core/MoneySystem.hpp"
#include "items/ItemView.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/CheckForStats.hpp"

#include <string>

class EquipSlot : public eng::Component {
  public:
    // Scene configuration.
    const InventoryItem* item = nullptr; // the worn item; nullptr or entry 0 for none
    int index = 0;                       // the place number, equal to the Type it takes
    eng::Ref<CheckForStats> cfs;
    eng::Color empty{1.0f, 1.0f, 1.0f, 0.35f};
    eng::Ref<MoneySystem> ms;

    // Comparison view, filled when an inventory item of this type is inspected.
    eng::Ref<eng::Text> itemName, itemLevel, itemCost;
    eng::Ref<eng::Image> itemImage;
    ItemView::StatTexts stats;
    eng::Ref<eng::GameObject> sellCost, sellButton;
    eng::Callback closeTab;

    // Worn-item panel, filled when the slot itself is pressed.
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> itemNameOne, itemLevelOne, itemCostOne;
    eng::Ref<eng::Image> itemImageOne;
    ItemView::StatTexts statsOne;
    eng::Callback closeTabOne;

    eng::Ref<eng::Button> sellWeared; // used by both views

    // Taken at creation: the slot's picture (its second child) and the sprite it shows empty.
    eng::Ref<eng::Image> itemIcon;
    std::string spr;

    void Awake() override;

    bool worn() const { return !ItemView::IsNone(item); }
    // Refresh after `item` changed: picture, this slot's stats-sheet entries, the sheet recomputed. A
    // piece put on (another item than the slot showed before, after the screen's first fill) finishes
    // the wearing line of the tutorial's armory conversation (items/ArmoryGuide.hpp).
    void OnItemChanged();
    // Opens the worn-item panel (bound to the slot's press).
    void OnViewStats();
    // Fills the comparison view (an inventory slot inspecting an item of this type).
    void OnViewStatsCompare();
    // Sells the worn item for its price in gold.
    void Sell();
    // Wears the item of inventory place `place` here; the item worn so far takes that place. Refused
    // (false, nothing changes) unless the item is wearable, of this place's type and of a level the
    // player has. Asks for a save.
    bool Wear(int place);

  private:
    // Sell, then the close actions of the view that bound it.
    void BindSell(bool compareView);

    bool filled_ = false;                  // refreshed at least once
    const InventoryItem* shown_ = nullptr; // what the last refresh showed; nullptr for nothing
};
