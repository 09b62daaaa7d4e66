/*
 * Builds the detail panel that a screen's offer cards share, then turns single cards into live
 * offers. BuildPanel has to run first, because Bind and BindDaily copy the handles of its result
 * into the components they add. From then on a tap on a card goes through its button to the
 * `Item`, which holds the panel's texts, icons and buy button. BindDaily adds the restock counter
 * and the ad button to the same card, and its counter clears the panel when the offer sells out.
 */
#include "scenes/ShopOffers.hpp"

#include "core/StoreAutoSave.hpp"
#include "frontend/Screen.hpp"
#include "items/DisableIfLevelLower.hpp"
#include "items/ItemView.hpp"
#include "items/LockForLevel.hpp"
#include "items/ShopReload.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;

// Tests each handle first, so a partly filled panel can be cleared too. It is const because it
// writes through the handles and not to the panel; BindDaily relies on that when it calls it on a
// copy held by a lambda.
void ShopPanel::Clear() const {
    if (reset) reset->Remove();
    if (nameText) nameText->text.clear();
    if (descriptionText) descriptionText->text = UiKit::Strings().Get("shop_pick_hint", ItemView::Language());
    // Alpha 0 hides the picture while its object stays active, so whoever shows an offer has to
    // set the colour again.
    if (buyIcon) buyIcon->color = {1, 1, 1, 0};
    if (itemIcon) itemIcon->color = {1, 1, 1, 0};
}

ShopPanel ShopOffers::BuildPanel(const Screen& ui, const std::string& detail, const std::string& popups,
                                 const eng::Ref<MoneySystem>& ms) {
    ShopPanel p;
    const std::string face = detail + "/Face/";
    p.nameText = ui.Get<eng::Text>(face + "Name");
    p.descriptionText = ui.Get<eng::Text>(face + "Description");
    p.costText = ui.Get<eng::Text>(face + "Cost");
    p.buyIcon = ui.Get<eng::Image>(face + "Coin");
    p.itemIcon = ui.Get<eng::Image>(face + "Picture");
    GameObject* buy = ui.Node(face + "Buy");
    p.btn = buy->GetComponent<eng::Button>();
    // The icons and texts must be looked up before this point, as their handles are copied here.
    // The name is not handed over: Clear empties it itself.
    p.reset = buy->AddComponentWith<RemoveAllListeners>([&](RemoveAllListeners& r) {
        r.buyIcon = p.buyIcon;
        r.itemIcon = p.itemIcon;
        r.descriptionText = p.descriptionText;
        r.costText = p.costText;
    });
    p.ms = ms;

    GameObject* bought = ui.Node(popups + "/Bought");
    p.bought = bought;
    p.buyEffect = bought->AddComponent<BuyEffect>();
    // The listener outlives this function, so it captures its own handle; a reference to the local
    // `p` would dangle once the panel is returned.
    const eng::Ref<BuyEffect> effect = p.buyEffect;
    bought->GetComponent<eng::Button>()->onClick.AddListener([effect] {
        if (effect) effect->SetActive();
    });
    // Gives an empty handle when the screen has no such pop-up, and wires the notice only when it
    // exists. A screen can therefore leave out any of the five below.
    auto notice = [&](const char* name) -> eng::Ref<GameObject> {
        const std::string path = popups + "/" + name;
        if (!ui.TryNode(path)) return {};
        ItemPanels::BindNotice(ui, path);
        return ui.Node(path);
    };
    p.noSlots = notice("NoSlots");
    p.noGold = notice("NoGold");
    p.noDiamonds = notice("NoDiamonds");
    p.atLimit = notice("AtLimit");
    p.adWait = notice("AdWait");
    // "No" just hides the question. "Yes" gets no listener here; its button is passed on to the
    // AdUnblockButton in BindDaily.
    if (GameObject* question = ui.TryNode(popups + "/AdUnlock")) {
        p.adUnlock = question;
        const std::string face = popups + "/AdUnlock/Card/Face/";
        p.adYes = ui.Get<eng::Button>(face + "Yes");
        const eng::Ref<GameObject> q = question;
        ui.Get<eng::Button>(face + "No")->onClick.AddListener([q] {
            if (q) q->SetActive(false);
        });
    }
    // Runs last, when the handles are set, so the panel opens with the hint instead of the texts
    // of the screen file.
    p.Clear();
    return p;
}

// Adds the `Item` to the card and returns a plain pointer to it; a caller that keeps it should
// wrap it in a Ref, as ShopScene does. An id without a definition still binds, with an empty name
// and the picture left as it was.
Item* ShopOffers::Bind(const Screen& ui, const std::string& path, const ShopOffer& offer,
                       const ShopPanel& panel) {
    GameObject* card = ui.Node(path);
    const InventoryItem* def = ItemView::Definition(offer.id);
    auto* picture = ui.Get<eng::Image>(path + "/Picture");
    if (def) ItemView::ShowIcon(picture, *def);
    if (GameObject* name = ui.TryNode(path + "/Name"))
        name->GetComponent<eng::Text>()->text = def ? ItemView::Name(*def) : std::string();
    if (auto* coin = ui.Get<eng::Image>(path + "/Coin")) {
        coin->sprite = offer.diamonds ? "cut-diamond" : "coins";
        coin->color = offer.diamonds ? eng::Color{0.45f, 0.86f, 1.0f, 1.0f} : UiKit::Palette::kGold;
    }
    Item* item = card->AddComponentWith<Item>([&](Item& it) {
        it.id = offer.id;
        it.itemCost = offer.itemCost;
        it.mult = offer.mult;
        it.diamonds = offer.diamonds;
        it.maxItems = offer.maxItems;
        it.picture = picture;
        // A worn piece is no stack: gear shows no count.
        if (GameObject* count = ui.TryNode(path + "/Count")) {
            // Needs the definition to tell gear from stacks: with none, the offer is treated as a
            // stack and keeps its count.
            if (def && def->suit)
                count->SetActive(false);
            else
                it.countText = count->GetComponent<eng::Text>();
        }
        it.priceText = ui.Get<eng::Text>(path + "/Price");
        it.nameText = panel.nameText;
        it.descriptionText = panel.descriptionText;
        it.costText = panel.costText;
        it.buyIcon = panel.buyIcon;
        it.itemIcon = panel.itemIcon;
        it.btn = panel.btn;
        it.buyEffect = panel.bought;
        it.noSlotsExeption = panel.noSlots;
        // The refusal follows the currency of the offer, so a diamond offer never opens the gold
        // notice.
        it.noMoneyExeption = offer.diamonds ? panel.noDiamonds : panel.noGold;
        it.maxExeption = panel.atLimit;
        it.ms = panel.ms;
    });
    // A tap on a card's level lock or sold-out cover reaches the card: such an offer is not pressed.
    std::vector<eng::Ref<GameObject>> covers;
    for (const char* cover : {"/Lock", "/Wait"})
        if (GameObject* c = ui.TryNode(path + cover)) covers.emplace_back(c);
    const eng::Ref<Item> ref(item);
    // The covers are tested at each tap, not when the card is bound, so the card answers again as
    // soon as its cover is hidden. A card with neither cover has an empty list and goes straight
    // to AddFunc.
    card->GetComponent<eng::Button>()->onClick.AddListener([ref, covers] {
        for (const auto& c : covers)
            if (c && c->activeSelf()) return;
        if (ref) ref->AddFunc();
    });
    // The lock, the coin and the price get the same level, so they have to change together if that
    // level moves.
    if (GameObject* lock = ui.TryNode(path + "/Lock")) {
        lock->AddComponentWith<LockForLevel>([&](LockForLevel& l) { l.neededLevel = offer.level; });
        // Under the lock the price would only show through its tint: it appears with the offer.
        for (const char* part : {"/Coin", "/Price"})
            if (GameObject* obj = ui.TryNode(path + part))
                obj->AddComponentWith<DisableIfLevelLower>(
                    [&](DisableIfLevelLower& d) { d.level = offer.level; });
        ui.Get<eng::Text>(path + "/Lock/Level")->text =
            UiKit::Strings().Format("shop_from_level", ItemView::Language(), {std::to_string(offer.level)});
    }
    return item;
}

// Expects the card to have its Wait overlay with the time text and the Restock button. The steps
// go in order of need: the ad flag first, as the counter's start event captures it, then the
// counter, which the ad button takes.
ShopOffers::Daily ShopOffers::BindDaily(const Screen& ui, const std::string& path, const ShopOffer& offer,
                                        const ShopPanel& panel) {
    Daily d;
    GameObject* card = ui.Node(path);
    const eng::Ref<GameObject> wait = ui.Node(path + "/Wait");
    GameObject* adObj = ui.Node(path + "/Wait/Restock");
    // The flag's key is derived from the counter's name: a daily name of "potion" gives
    // "potionUsed". Renaming one without the other would part them.
    d.adShown =
        adObj->AddComponentWith<UnlockByKay>([&](UnlockByKay& u) { u.keyName = offer.daily + "Used"; });
    const eng::Ref<UnlockByKay> adShown = d.adShown;
    // Copied by value, since the start event is stored and may run after the caller's panel is
    // gone.
    const ShopPanel shared = panel;
    d.counter = card->AddComponentWith<WhaitUntilBuy>([&](WhaitUntilBuy& w) {
        w.name = offer.daily;
        w.canBuy = offer.canBuy;
        w.timeText = ui.Get<eng::Text>(path + "/Wait/Time");
        // Sold out: the overlay takes the card's taps; the detail panel lets go of the offer.
        w.startEvent = [wait, adShown, shared] {
            if (wait) wait->SetActive(true);
            if (adShown) adShown->Recheck();
            shared.Clear();
        };
        // A lock that ends while the shop is open (its time or an ad) changed the record; one that ran
        // out while the game was closed is stored with the next save.
        w.endEvent = [wait] {
            if (!wait) return;
            if (wait->activeSelf()) StoreAutoSave::Request();
            wait->SetActive(false);
        };
    });
    d.ad = adObj->AddComponentWith<AdUnblockButton>([&](AdUnblockButton& a) {
        a.wub = d.counter;
        a.panel = panel.adUnlock;
        a.btnYes = panel.adYes;
    });
    // Handles are captured instead of `d`, which is a local returned by value.
    const eng::Ref<AdUnblockButton> ad = d.ad;
    const eng::Ref<GameObject> adWait = panel.adWait;
    adObj->GetComponent<eng::Button>()->onClick.AddListener([ad, adWait] {
        if (!ad) return;
        // The ads rest for 90 seconds after any restock: say so rather than do nothing.
        if (!ad->Usable() && ShopReload::shopRel && ShopReload::shopRel->reload && adWait)
            adWait->SetActive(true);
        ad->OnUse();
    });
    return d;
}
