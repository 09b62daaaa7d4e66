#pragma once
// The pop-up panels of the character and armory screens: a wearable item's panel (with the worn item
// of its type beside it for comparison), a stack's panel (sell part or all of it), a worn item's panel,
// the full-inventory notice and the reward pop-up whose third child shows what was gained.

#include "items/EquipSlot.hpp"
#include "items/ItemSlot.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <functional>
#include <string>

struct ItemPanelParts {
    ItemSlotPanels slotPanels;
    eng::Ref<eng::GameObject> wornPanel, inventoryFull, reward;
    eng::Ref<eng::Button> wornSell, compareSell;
    // Closes the wearable item's panel and hides its stat lines and comparison.
    std::function<void()> closeItemPanel;
    // The comparison view and the worn-item panel, for every equipment place.
    std::function<void(EquipSlot&)> ConfigureEquip;
};

class Screen;

class ItemPanels {
  public:
    // Builds assets/ui/item_panels.json under `popups` and wires its close buttons.
    static ItemPanelParts Build(eng::GameObject* popups);
    // A notice's OK button (<path>/Card/Face/Ok) closes it; a tap anywhere on a reward pop-up closes it.
    static void BindNotice(const Screen& ui, const std::string& path);
    static void BindReward(const Screen& ui, const std::string& path);
    // The equipment place `place` of item type `type`: its worn item feeds the stats sheet `cfs` and sells
    // for `ms`; a tap opens the worn-item panel of `parts`, and an empty place shows a faint tint.
    static EquipSlot* EquipPlace(const ItemPanelParts& parts, eng::GameObject* place, int type,
                                 const eng::Ref<CheckForStats>& cfs, const eng::Ref<MoneySystem>& ms);
};
