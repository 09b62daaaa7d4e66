#pragma once
// The character screen (scene 3): the hero's figure with the seven equipment places around it, the
// stats sheet, and a scrolling grid of inventory places (ten at first, five more per purchase) with
// the item panels that open on a tap, drag and drop between places, the queue of items waiting for a
// place, the offer of more places and the ore-for-an-ad offer; under the hero's arms the rebirth panel
// and the rebirth shop; on the stats card the list of achievements.
//
// The scene keeps handles to its main components and controls here, for tests and the autoplayer.

#include "frontend/ContentRegistry.hpp"
#include "items/AdMaterialInCharacter.hpp"
#include "items/AdMoreSlots.hpp"
#include "items/EquipSlot.hpp"
#include "items/ItemSlot.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "progression/CheckForStats.hpp"
#include "scenes/AchievementsPanel.hpp"
#include "scenes/RebirthPanel.hpp"

#include <array>

class CharacterScene : public eng::Component {
  public:
    static constexpr int kIndex = 3;
    // Place objects built up front: the places every price step of the offer can create.
    static constexpr int kPlaceObjects = 7 + 10 + 5 * 8;

    static void Build(eng::Engine& engine, const ContentRegistry& content);
    static CharacterScene* Find();

    eng::Ref<SlotsManager> sm;
    eng::Ref<CheckForStats> cfs;
    eng::Ref<AdMoreSlots> moreSlots;
    eng::Ref<AdMaterialInCharacter> oreOffer;
    eng::Ref<MoneySystem> ms;
    eng::Ref<eng::ScrollRect> scroll;
    std::array<eng::Ref<EquipSlot>, kTypeCount> equip;
    ItemSlotPanels panels;
    eng::Ref<eng::GameObject> wornPanel, homeButton, buyPlaces, adPlaces, oreButton, waiting;
    eng::Ref<eng::Button> wornSell, compareSell;
    eng::Ref<eng::Text> waitingText;
    eng::Ref<eng::Button> rebirthButton, bonusesButton;
    RebirthPanelParts rebirth;
    // The list of achievements, opened from the stats card.
    eng::Ref<eng::Button> achievementsButton;
    AchievementsPanelParts achievements;

    // The place object of place `place` (equipment or inventory).
    eng::GameObject* Place(int place) const;
};
