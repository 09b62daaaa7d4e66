#pragma once
// The armory (scene 8): the hero with the seven equipment places, and beside them the gear of the
// player's material for sale with the gear of the next material locked until its level. A bought piece
// goes into the inventory; the purchase pop-up's wear button puts it on at once through its equipment
// place, and a press on an equipment place shows the worn item with its sell button.
//
// The scene keeps handles to its offers and controls here, for tests and the autoplayer.

#include "frontend/ContentRegistry.hpp"
#include "items/EquipSlot.hpp"
#include "items/Item.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "progression/CheckForStats.hpp"
#include "scenes/ShopOffers.hpp"

#include <array>

class ArmoryScene : public eng::Component {
  public:
    static constexpr int kIndex = 8;

    static void Build(eng::Engine& engine, const ContentRegistry& tables);
    static ArmoryScene* Find();

    std::array<eng::Ref<Item>, kTypeCount> now, next;
    std::array<eng::Ref<EquipSlot>, kTypeCount> equip;
    eng::Ref<CheckForStats> cfs;
    eng::Ref<eng::GameObject> homeButton, wearButton;
    eng::Ref<MoneySystem> ms;
    ShopPanel panel;
    int boughtPlace = -1; // where the last purchase went

    // Wears the last bought piece (the pop-up's wear button), then closes the pop-up.
    void WearBought();
};
