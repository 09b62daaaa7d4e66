#pragma once
// The caves (scene 7): three pages under their tabs. The expedition page runs one cave at a time (the
// countdown goes on on other screens), the pickaxe page sells the next pickaxe tier and shows the
// owned one in the hero's hand, and the chest page buys chests for keys and opens them.

#include "frontend/ContentRegistry.hpp"
#include "idle/CaveTimeManager.hpp"
#include "items/ChestRandom.hpp"
#include "items/PicAxeBuy.hpp"
#include "items/PicAxeManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Button.hpp"

#include <array>
#include <vector>

class BuyChest;

class CavesScene : public eng::Component {
  public:
    static constexpr int kIndex = 7;
    enum Page { Expedition = 0, Pickaxes = 1, Chests = 2 };

    static void Build(eng::Engine& engine, const ContentRegistry& tables);
    static CavesScene* Find();

    // Shows one page and marks its tab.
    void ShowPage(int page);
    // Writes each cave's gold at the player's level (the balance table is there once the scene runs).
    void Start() override;

    eng::Ref<CaveTimeManager> caves;
    std::vector<eng::Ref<eng::Button>> caveButtons; // "Go" of each cave row
    eng::Ref<PicAxeManager> pickaxes;
    std::vector<eng::Ref<PicAxeBuy>> pickaxeOffers;
    std::vector<eng::Ref<ChestRandom>> chests;
    std::vector<eng::Ref<BuyChest>> chestOffers;
    std::vector<eng::Ref<eng::Button>> chestOpen;
    std::array<eng::Ref<eng::Button>, 3> tabs;
    std::array<eng::Ref<eng::GameObject>, 3> pages;
    eng::Ref<eng::Button> claimButton, abandonButton, adSkipButton, adSkipLater, buyChestButton;
    eng::Ref<eng::GameObject> homeButton, inventoryFull, reveal, chestBought, pickBought;
    eng::Ref<eng::Text> keys, spellPoints, owned;
    std::vector<std::pair<eng::Ref<eng::Text>, int>> caveGold; // a cave's gold text and multiplier
};
