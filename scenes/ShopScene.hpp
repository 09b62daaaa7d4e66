#pragma once
// The shop (scene 2): four sections under their tabs (the gear of the player's material, potions,
// helpers, chests and keys), the shared detail panel with the buy button, the purchase pop-up, the
// refusals, the key-for-an-ad offer and the first-visit top-up.
//
// The scene keeps handles to its offers and controls here, for tests and the autoplayer.

#include "core/KeyShower.hpp"
#include "frontend/ContentRegistry.hpp"
#include "items/Item.hpp"
#include "items/ShopAdButton.hpp"
#include "items/ShopOnce.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "scenes/ShopOffers.hpp"
#include "timers/ShopAdButtonPotions.hpp"

#include <array>
#include <vector>

class ShopScene : public eng::Component {
  public:
    static constexpr int kIndex = 2;
    static constexpr int kSections = 4; // gear, potions, helpers, chests

    static void Build(eng::Engine& engine, const ContentRegistry& tables);
    static ShopScene* Find();

    std::array<std::vector<eng::Ref<Item>>, kSections> offers;
    std::array<eng::Ref<eng::GameObject>, kSections> sections;
    std::array<eng::Ref<eng::Button>, kSections> tabs;
    std::vector<eng::Ref<ShopAdButton>> adOffers;
    std::vector<ShopOffers::Daily> dailyOffers; // the offers with a daily limit
    eng::Ref<ShopAdButtonPotions> potionPack;   // the potions section's pack of two for an ad
    eng::Ref<ShopOnce> once;
    eng::Ref<KeyShower> keys; // the key offer's count
    eng::Ref<eng::GameObject> homeButton;
    eng::Ref<MoneySystem> ms;
    ShopPanel panel;
    int section = 0;

    // Shows section `index` and empties the detail panel.
    void ShowSection(int index);
    // The offer of catalogue id `id`, or nullptr.
    Item* OfferOf(int id) const;
    // The daily limit of the offer of catalogue id `id`, or an empty one.
    ShopOffers::Daily DailyOf(int id) const;
};
