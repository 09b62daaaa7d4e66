#pragma once
// One offer of the shop: a catalogue item sold for gold or diamonds. Pressing the offer fills the
// shop's shared detail panel and binds its buy button to this offer; buying puts the item into the
// inventory (or hires the helper for the helper ids) and shows the purchase pop-up.
//
// A refused purchase changes nothing and says why: the offer at its holding limit, no free place, or
// too little money each show their own notice. A gold offer priced "0" costs the gold a monster of
// the player's level pays, times `mult`, fixed when the offer starts.

#include "core/BigAmount.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <climits>
#include <string>
#include <vector>

class Item : public eng::Component {
  public:
    // Scene configuration.
    int id = 0;                           // catalogue id sold
    std::string itemCost = "0";           // decimal price; "0" on a gold offer: priced by level
    int mult = 1;                         // multiplier of the level price
    bool diamonds = false;                // priced in diamonds
    int maxItems = INT_MAX;               // closed while the item's count is at least this
    std::vector<std::string> description; // per language index; empty: the catalogue's description
    eng::Ref<eng::Text> countText;        // the count held, or "max"
    eng::Ref<eng::Text> priceText;        // the offer's own price label, or "abs"
    eng::Ref<eng::Image> picture;         // the offer's picture; the image on its object when unset

    // The shared detail panel.
    eng::Ref<eng::Text> nameText, descriptionText, costText;
    eng::Ref<eng::Image> buyIcon, itemIcon;
    eng::Ref<eng::Button> btn;
    std::string goldSpr = "coins", diamondSpr = "cut-diamond";
    eng::Color goldTint{0.96f, 0.70f, 0.22f, 1.0f}, diamondTint{0.45f, 0.86f, 1.0f, 1.0f};
    eng::Ref<eng::GameObject> buyEffect;       // purchase pop-up; its third child shows the item
    eng::Ref<eng::GameObject> noSlotsExeption; // the inventory is full
    eng::Ref<eng::GameObject> noMoneyExeption; // too little gold (or diamonds, for a diamond offer)
    eng::Ref<eng::GameObject> maxExeption;     // the holding limit is reached
    eng::Ref<MoneySystem> ms;

    // Working state, set when the offer starts.
    BigAmount cost;
    int lengIndex = 0;

    // Raised after every purchase with the place the item went to (-1 for a hired helper).
    eng::Event<int> bought;

    void Start() override;

    // The offer was pressed: fills the detail panel and binds its buy button to BuyItem.
    void AddFunc();
    // Buys one; returns true when the item was paid for and granted.
    bool BuyItem();

    // The item's count entry.
    int Held() const;
    bool AtLimit() const;
    bool IsHelper() const;
    // The wallet covers the price.
    bool CanPay();

  private:
    void OnBuyPressed();
    void RefreshTexts();
    void Refuse(const eng::Ref<eng::GameObject>& notice);
};
