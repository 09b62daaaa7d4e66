#pragma once
// One recipe of the forge: the item it makes from the selected material's ore and how much ore it
// takes. Picking it opens the confirmation panel; confirming takes the ore and adds the item.

#include "core/InventoryItem.hpp"
#include "items/ItemView.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <functional>

// The confirmation panel the recipe slots share.
struct CraftPanel {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Image> itemImage, OreInv, OreBuy;
    eng::Ref<eng::Text> itemName, itemLevel, oreInvText, oreBuyText;
    ItemView::StatTexts itemStats;
    eng::Ref<eng::Button> buttonYes;
};

class CraftItemSlot : public eng::Component {
  public:
    static constexpr int kCraftAchievement = 18;

    // Scene configuration.
    const InventoryItem* item = nullptr; // set by the material list
    int craftCost = 0;                   // ore needed, the same for every material
    int oreId = 0;                       // the selected material; its ore is id oreId + 81
    eng::Ref<eng::Image> slotImage;
    // The recipe list's row: name, level, the ore picture and "held/needed"; each optional.
    eng::Ref<eng::Text> nameText, levelText, costText;
    eng::Ref<eng::Image> oreIcon;
    eng::Ref<eng::Component> drch; // the material list (a DropdownChecker), run again after a craft
    eng::Ref<SlotsManager> sm;     // the character screen's places, when they are loaded
    CraftPanel craftPanel;
    eng::Ref<eng::GameObject> exepInvFull, exepNoResurce;
    eng::Ref<eng::GameObject> buyEffect; // pop-up; its third child carries the item picture
    // Unlocks an achievement by index on the game service (bound by the scene).
    std::function<void(int)> setAchieve;

    int OreItem() const { return oreId + 81; }
    // Ore of the selected material the player holds in a place (ore still waiting in the overflow
    // cache cannot be taken yet, so it does not count).
    int OreHeld() const;

    void OnItemChanged(int id);
    void OnItemPicked();
    void CraftItem();

  private:
    void Succeeded();
};
