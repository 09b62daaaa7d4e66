/*
 * Builds the store page under a given parent, with the exchanges and the optional sandbox dialog
 * on screens of their own. A tap on a pack or bundle passes its number to the one UseInApButton on
 * the store root, which must be added before the packs are wired. The three exchanges share one
 * effect panel and one "not enough" message. The result is a plain bundle of references, copied to
 * the caller and into the listener that opens the exchanges.
 */
#include "scenes/StorePanel.hpp"

#include "combat/Sfx.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/GameManager.hpp"
#include "core/InventoryItem.hpp"
#include "frontend/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "progression/ProgressionKeys.hpp"
#include "scenes/PackRowNote.hpp"
#include "scenes/StoreNotice.hpp"
#include "scenes/UiKit.hpp"
#include "services/IAPManager.hpp"
#include "services/InApBuyEffect.hpp"
#include "services/RestorePurchases.hpp"
#include "services/UseInApButton.hpp"
#include "services/ViewOreInPacks.hpp"

#include <functional>
#include <string>

namespace {

// The action is moved into the listener, so it may capture only what outlives the build, such as
// Refs or copies. The click sounds even when the action then finds its target gone.
void OnClick(const Screen& ui, const std::string& path, std::function<void()> fn) {
    ui.Get<eng::Button>(path)->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}

// Closed until something shows it; a tap anywhere on it closes it.
void TapToClose(const Screen& ui, const std::string& path) {
    eng::GameObject* obj = ui.Node(path);
    obj->SetActive(false);
    const eng::Ref<eng::GameObject> ref = obj;
    // Wired directly and not through OnClick, so closing this way plays no click.
    ui.Get<eng::Button>(path)->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
}

void WirePacks(const Screen& ui, StorePanel& p, const ContentRegistry& content) {
    struct Pack {
        const char* node;
        int button;
        SaveKey key;
        int levelOffset;
    };
    // Packs and bundles share one numbering for UseButton: bundles take 0 to 5 and packs 6 to 8,
    // so a new entry must not reuse a number. The order here also selects the entry of kPackLevels
    // and of p.packs.
    const std::array<Pack, 3> packs{{{"StartPack", 6, ProgressionKeys::StarterPackBought, 0},
                                     {"AdvancedPack", 7, ProgressionKeys::AdvancedPackBought, 0},
                                     {"LegendaryPack", 8, ProgressionKeys::LegendaryPackBought, 50}}};
    eng::GameObject* row = ui.Node("Store/Packs");
    // Finds the component that Build has already put on the store root; wired earlier, the buy
    // buttons would hold an empty reference and do nothing.
    auto* buttons = ui.Node("Store")->GetComponent<UseInApButton>();
    const eng::Ref<UseInApButton> buy = buttons;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const Pack& pack = packs[i];
        const std::string card = std::string("Store/Packs/") + pack.node;
        // The ore picture follows the ore the pack pays at the player's level.
        auto* ore = ui.Node(card + "/Face/Ore")->AddComponentWith<ViewOreInPacks>([&](ViewOreInPacks& v) {
            v.image = ui.Get<eng::Image>(card + "/Face/Ore/Icon");
            v.levelOffset = pack.levelOffset;
            // Icons, tints and levels are filled in step, one entry for each ore level, with item
            // ids counted up from FirstOre.
            for (std::size_t k = 0; k < IAPManager::_oreLevels.size(); ++k) {
                const int id = ItemIds::FirstOre + static_cast<int>(k);
                const bool known = static_cast<std::size_t>(id) < content.items().size();
                // An id past the item list, or an item with no icon, shows the plain "ore"
                // picture.
                v.icons.push_back(known && !content.items()[id].icon.empty() ? content.items()[id].icon
                                                                             : "ore");
                // An unknown id adds no tint, so tints can be shorter than icons. Ids only rise,
                // so the missing ones are at the end and the indexes still match: if FirstOre were
                // 10 with 12 items, the first two ores would have tints and the third none.
                if (known) {
                    const ItemColor c = content.items()[id].color;
                    v.tints.push_back({c.r, c.g, c.b, c.a});
                }
                v.levels.push_back(IAPManager::_oreLevels[k]);
            }
        });
        // Sits on the row, which stays shown, so it finds its offer again after hiding it.
        p.packs[i] = row->AddComponentWith<InApPacksDisabler>([&](InApPacksDisabler& d) {
            d.level = StorePanel::kPackLevels[i];
            d.packKeys = {pack.key.str()};
            d.ore = ore;
            d.offer = ui.Node(card);
        });
        const int id = pack.button;
        OnClick(ui, card + "/Face/Buy", [buy, id] {
            if (buy) buy->UseButton(id);
        });
    }
    // Comes after the loop because it takes p.packs as filled there.
    ui.Node("Store")->AddComponentWith<PackRowNote>([&](PackRowNote& n) {
        n.offers = p.packs;
        n.note = ui.Node("Store/PacksNote");
        n.text = ui.Get<eng::Text>("Store/PacksNote/Face/Text");
    });
    for (int i = 0; i < 6; ++i) {
        // Bundle numbers run on across the two rows: 0 to 2 are in BundlesTop, 3 to 5 in
        // BundlesBottom.
        const std::string card = std::string("Store/") + (i < 3 ? "BundlesTop" : "BundlesBottom") +
                                 "/Bundle" + std::to_string(i) + "/Face/Buy";
        OnClick(ui, card, [buy, i] {
            if (buy) buy->UseButton(i);
        });
    }
}

// Wires what the exchanges have in common. T must have the fields set here as well as
// ChangeSliderValue and Buy, and `name` must be its node under ExchangeCanvas. The caller adds the
// fields of its own kind after this returns, so T cannot count on them while it is being set up.
template <class T>
T* WireExchange(const Screen& ui, const std::string& name, const std::string& sprite, int diamonds,
                InApBuyEffect* effect) {
    const std::string face = "ExchangeCanvas/" + name + "/Face/";
    T* panel = ui.Node("ExchangeCanvas/" + name)->AddComponentWith<T>([&](T& c) {
        c.slider = ui.Get<eng::Slider>(face + "Slider");
        c.diamondText = ui.Get<eng::Text>(face + "Cost/Text");
        c.sliderCount = ui.Get<eng::Text>(face + "Count");
        c.buySprite = sprite;
        c.notHaveEnoughDiamonds = ui.Node("ExchangeCanvas/NotEnough");
        c.buyEffect = effect;
        c.startDiamCount = diamonds;
    });
    const eng::Ref<T> ref = panel;
    // The slider's new value is not passed on; ChangeSliderValue takes no argument.
    panel->slider->onValueChanged.AddListener([ref](float) {
        if (ref) ref->ChangeSliderValue();
    });
    // Bypasses OnClick, so no click sound is played here.
    ui.Get<eng::Button>(face + "Buy")->onClick.AddListener([ref] {
        if (ref) ref->Buy();
    });
    return panel;
}

void WireExchanges(const Screen& ui, StorePanel& p) {
    p.exchange = ui.Node("ExchangeCanvas");
    // The canvas starts closed and is opened by OpenExchange.
    p.exchange->SetActive(false);
    ui.Node("ExchangeCanvas/NotEnough")->SetActive(false);
    OnClick(ui, "ExchangeCanvas/NotEnough/Card/Face/Ok",
            [ref = eng::Ref<eng::GameObject>(ui.Node("ExchangeCanvas/NotEnough"))] {
                if (ref) ref->SetActive(false);
            });
    TapToClose(ui, "ExchangeCanvas/BuyEffect");
    // Must exist before the exchanges, since each one is given this pointer.
    auto* effect =
        ui.Node("ExchangeCanvas/BuyEffect")->AddComponentWith<InApBuyEffect>([&](InApBuyEffect& e) {
            e.text = ui.Get<eng::Text>("ExchangeCanvas/BuyEffect/Card/Face/Text");
            e.image = ui.Get<eng::Image>("ExchangeCanvas/BuyEffect/Card/Face/Icon");
        });
    p.gold = WireExchange<InApGoldChanger>(ui, "Gold", "coins", StorePanel::kGoldLotDiamonds, effect);
    p.gold->goldText = ui.Get<eng::Text>("ExchangeCanvas/Gold/Face/Gain/Text");
    p.levels =
        WireExchange<InApLevelChanger>(ui, "Levels", "star-medal", StorePanel::kLevelLotDiamonds, effect);
    p.levels->levelText = ui.Get<eng::Text>("ExchangeCanvas/Levels/Face/Gain/Text");
    p.levels->startLevelCount = StorePanel::kLevelsPerLot;
    // Only the level exchange is given two nodes for its button, the working one and the closed
    // one.
    p.levels->buyButton = ui.Node("ExchangeCanvas/Levels/Face/Buy");
    p.levels->notBuyButton = ui.Node("ExchangeCanvas/Levels/Face/Closed");
    p.skill =
        WireExchange<InApSkillChanger>(ui, "Magic", "spell-book", StorePanel::kSkillLotDiamonds, effect);
    p.skill->skillText = ui.Get<eng::Text>("ExchangeCanvas/Magic/Face/Gain/Text");
    p.skill->startSkillCount = StorePanel::kSkillPerLot;
    // Only the diamonds field is set, so this viewer shows just that balance; OpenExchange asks it
    // to update.
    ui.Node("ExchangeCanvas/Held")->AddComponentWith<CurrencyViewer>([&](CurrencyViewer& v) {
        v.diamonds = ui.Get<eng::Text>("ExchangeCanvas/Held/Face/Value");
    });
    const eng::Ref<eng::GameObject> canvas = p.exchange;
    OnClick(ui, "ExchangeCanvas/CloseButton", [canvas] {
        if (canvas) canvas->SetActive(false);
    });
}

void WireDialog(const Screen& ui, StorePanel& p, eng::GameObject* host, eng::SandboxPurchaseStore* sandbox) {
    eng::GameObject* canvas = ui.Node("SandboxCanvas");
    canvas->SetActive(false);
    // The dialog component sits on the host and not on the canvas, which has just been switched
    // off, so hiding the canvas does not switch off the component.
    p.dialog = host->AddComponentWith<SandboxPurchaseDialog>([&](SandboxPurchaseDialog& d) {
        d.sandbox = sandbox;
        d.panel = canvas;
        d.product = ui.Get<eng::Text>("SandboxCanvas/Dialog/Face/Product");
    });
    const eng::Ref<SandboxPurchaseDialog> dialog = p.dialog;
    using Reply = eng::SandboxPurchaseStore::Reply;
    // The first pair fixes the element type for the other two. The listener makes its own copy of
    // reply because C++17 does not allow a structured binding to be captured by name.
    for (auto [name, reply] :
         {std::pair{"Buy", Reply::Buy}, {"Cancel", Reply::Cancel}, {"Fail", Reply::Fail}})
        OnClick(ui, std::string("SandboxCanvas/Dialog/Face/") + name, [dialog, reply = reply] {
            if (dialog) dialog->Answer(reply);
        });
}

} // namespace

// The sandbox may be null; then no dialog is built and the dialog reference of the result stays
// empty.
StorePanel StorePanel::Build(eng::GameObject* parent, const ContentRegistry& content,
                             eng::SandboxPurchaseStore* sandbox) {
    // The gold exchange reads the enemies' gold from the balance table, which lives from here on.
    if (!GameManager::instance) {
        eng::GameObject* gm = eng::GameObject::Create("GM");
        gm->tag = "GM";
        gm->AddComponent<GameManager>();
    }
    StorePanel p;
    const Screen ui = UiKit::Screens().Build("store", parent);
    p.root = ui.Node("Store");
    p.root->AddComponent<UseInApButton>();
    WirePacks(ui, p, content);
    auto* restore = ui.Node("Store/Actions/Restore")->AddComponent<RestorePurchases>();
    const eng::Ref<RestorePurchases> restoreRef = restore;
    OnClick(ui, "Store/Actions/Restore", [restoreRef] {
        if (restoreRef) restoreRef->ClickRestorePurchaseButton();
    });
    TapToClose(ui, "Store/Notice");
    // Kept on the store root, because the notice panel itself has just been hidden by TapToClose.
    p.root->AddComponentWith<StoreNotice>([&](StoreNotice& n) {
        n.panel = ui.Node("Store/Notice");
        n.text = ui.Get<eng::Text>("Store/Notice/Card/Face/Text");
    });

    WireExchanges(UiKit::Screens().Build("exchange"), p);
    // The listener needs its own copy, since p ends with this function. It must be taken after
    // WireExchanges has set the exchange canvas; the dialog, wired later, is not in it, and
    // OpenExchange does not use it.
    const StorePanel copy = p;
    OnClick(ui, "Store/Actions/Exchange", [copy] { copy.OpenExchange(); });
    if (sandbox) WireDialog(UiKit::Screens().Build("sandbox_store"), p, p.root.get(), sandbox);
    return p;
}

// Does nothing on a panel that has no exchange canvas. The held diamonds are refreshed at each
// opening, as the balance may have changed since the last one.
void StorePanel::OpenExchange() const {
    if (!exchange) return;
    exchange->SetActive(true); // each exchange refreshes as it shows
    if (auto* viewer = exchange->GetComponentInChildren<CurrencyViewer>()) viewer->UpdateCurrency();
}
