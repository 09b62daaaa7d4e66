#pragma once
// What the shop and the armory share: the detail panel with its buy button, the purchase pop-up and
// the refusals, and the binding of one offer card of a screen file to an `Item` (its picture, name,
// price with the currency picture, count and level lock).

#include "core/MoneySystem.hpp"
#include "items/AdUnblockButton.hpp"
#include "items/BuyEffect.hpp"
#include "items/Item.hpp"
#include "items/RemoveAllListeners.hpp"
#include "items/ShopContent.hpp"
#include "items/UnlockByKay.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <string>

class Screen;

struct ShopPanel {
    eng::Ref<eng::Text> nameText, descriptionText, costText;
    eng::Ref<eng::Image> buyIcon, itemIcon;
    eng::Ref<eng::Button> btn;
    eng::Ref<RemoveAllListeners> reset;
    eng::Ref<BuyEffect> buyEffect;
    eng::Ref<eng::GameObject> bought, noSlots, noGold, noDiamonds, atLimit;
    // The question before an ad restocks a daily offer, its yes button, and the notice that the
    // restock ads rest for a while.
    eng::Ref<eng::GameObject> adUnlock, adWait;
    eng::Ref<eng::Button> adYes;
    eng::Ref<MoneySystem> ms;

    // Empties the detail panel and shows the hint in its place.
    void Clear() const;
};

class ShopOffers {
  public:
    // The detail panel at `detail` (…/Detail) and the pop-ups under `popups`; absent notices stay unset.
    static ShopPanel BuildPanel(const Screen& ui, const std::string& detail, const std::string& popups,
                                const eng::Ref<MoneySystem>& ms);
    // Makes the card at `path` the offer `offer`; `lock` names its level lock, when it has one.
    static Item* Bind(const Screen& ui, const std::string& path, const ShopOffer& offer,
                      const ShopPanel& panel);

    // A daily offer: the counter behind the card's Wait overlay at `path`, with its countdown to the
    // 09:00 restock and the ad button that restocks it once (hidden once that ad was used).
    struct Daily {
        eng::Ref<WhaitUntilBuy> counter;
        eng::Ref<AdUnblockButton> ad;
        eng::Ref<UnlockByKay> adShown;
    };
    static Daily BindDaily(const Screen& ui, const std::string& path, const ShopOffer& offer,
                           const ShopPanel& panel);
};
