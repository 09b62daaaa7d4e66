#pragma once
// The pop-up panels of the character and armory screens: a wearable item's panel (with the worn item
// of its type beside it for comparison), a stack's panel (sell part or all of it), a worn item's panel,
// the full-inventory notice and the reward pop-up whose third child shows what was gained.

#include "items/EquipSlot.hpp"
#include "items/ItemSlot.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <functional>

struct ItemPanelParts {
    ItemSlotPanels slotPanels;
    eng::Ref<eng::GameObject> wornPanel, inventoryFull, reward;
    eng::Ref<eng::Button> wornSell, compareSell;
    // Closes the wearable item's panel and hides its stat lines and comparison.
    std::function<void()> closeItemPanel;
    // The comparison view and the worn-item panel, for every equipment place.
    std::function<void(EquipSlot&)> ConfigureEquip;
};

class ItemPanels {
  public:
    static ItemPanelParts Build(eng::GameObject* popups);
    // A centred notice with one caption and an OK button that closes it; starts hidden.
    static eng::GameObject* Notice(eng::GameObject* popups, const std::string& name, const std::string& key);
    // The reward pop-up: [0] card, [1] caption, [2] picture; a tap closes it. Starts hidden.
    static eng::GameObject* Reward(eng::GameObject* popups, const std::string& name, const std::string& key);
};
