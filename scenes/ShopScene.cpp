/*
 * Assembles the shop from its screen file and the content tables, then switches between its
 * sections. One index from 0 to 3 ties together the section names, offer lists, tabs and section
 * objects. Build makes the frame and the shared panel first, binds the offers next and the ad
 * cards after them, because the later steps copy handles the earlier ones set. At run time a tab
 * tap leads to ShowSection, while OfferOf and DailyOf search the handles that Build stored.
 */
#include "scenes/ShopScene.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/KeyShower.hpp"
#include "frontend/Screen.hpp"
#include "items/ItemView.hpp"
#include "items/ShopReload.hpp"
#include "platform/engine/Find.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"
#include "timers/Timer.hpp"

using eng::GameObject;
using namespace UiKit;

namespace {

// The position is the section number: Build fills `lists` by it and the ad cards use 1 to 3.
// Reordering the names means changing those places too.
constexpr std::array<const char*, ShopScene::kSections> kSectionNames{"Gear", "Potions", "Helpers", "Chests"};
constexpr std::size_t kCards = ShopContent::kSectionOffers;

} // namespace

ShopScene* ShopScene::Find() {
    return eng::FindObjectOfType<ShopScene>();
}

// The index is not checked against the range: a value outside 0 to 3 would hide all the sections
// and grey the tabs. The tabs pass 0 to 3.
void ShopScene::ShowSection(int index) {
    section = index;
    for (int s = 0; s < kSections; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (sections[i]) sections[i]->SetActive(s == index);
        if (!tabs[i]) continue;
        // The tinted face is the tab's second child, so the order of children in the screen file
        // matters. A tab with fewer than two children keeps its colour.
        if (GameObject* face =
                tabs[i]->gameObject()->childCount() > 1 ? tabs[i]->gameObject()->GetChild(1) : nullptr)
            if (auto* img = face->GetComponent<eng::Image>())
                img->color = s == index ? Palette::kGold : Palette::kGrey;
    }
    // The offer on show may belong to the section that was just hidden, so its details must not
    // stay.
    panel.Clear();
}

// Goes through the sections in order and returns the first match; if two cards sell the same id,
// the earlier one wins.
Item* ShopScene::OfferOf(int id) const {
    for (const auto& list : offers)
        for (const auto& o : list)
            if (o && o->id == id) return o.get();
    return nullptr;
}

// Works because BindDaily puts the counter on the same card as the `Item`, so the counter can be
// asked for its offer's id. The caller gets a copy of the handles, with `counter` empty when
// nothing matches.
ShopOffers::Daily ShopScene::DailyOf(int id) const {
    for (const ShopOffers::Daily& d : dailyOffers)
        if (d.counter)
            if (const auto* item = d.counter->GetComponent<Item>(); item && item->id == id) return d;
    return {};
}

void ShopScene::Build(eng::Engine& engine, const ContentRegistry& tables) {
    BootPersistentObjects(engine, tables);
    // Lives until Build returns, so the objects made below are built inside this scope.
    eng::Engine::BuildScope scope(engine);
    const Screen ui = Screens().Build("shop");
    ScreenFrame frame = ScreenFrame::Build("Shop", "shop_title", ui.Node("ShopCanvas"), tables);
    ShopScene& s = *GameObject::Create("ShopScene")->AddComponent<ShopScene>();
    s.ms = frame.ms;
    s.homeButton = frame.homeButton;
    // Made only when none is registered yet. The restock button in BindDaily reads `shopRel` to
    // decide on its "ads rest" notice.
    if (!ShopReload::shopRel) GameObject::Create("ShopReload")->AddComponent<ShopReload>();
    s.once = GameObject::Create("ShopOnce")->AddComponentWith<ShopOnce>([&](ShopOnce& o) { o.ms = s.ms; });

    const ShopContent& content = tables.shop();
    // Must come before the cards, as Bind and the ad buttons copy handles out of this panel.
    s.panel = ShopOffers::BuildPanel(ui, "ShopCanvas/Detail", "ShopPopups", s.ms);

    // The gear of the player's material, priced by level.
    std::array<std::vector<ShopOffer>, kSections> lists;
    // Without a stored inventory the gear list stays empty, and the loop over spare cards below
    // then hides the gear cards.
    if (InventorySaver::Exists()) {
        const auto& catalogue = InventorySaver::Store().allItems;
        const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
        // Ids of 0 or less are no items and are skipped. The empty daily name keeps gear away from
        // BindDaily, and INT_MAX leaves the owned amount practically unlimited.
        for (int id : ShopContent::GearOf(catalogue, ShopContent::GearMaterial(catalogue, level)))
            if (id > 0) lists[0].push_back({id, "0", content.gearMult, false, INT_MAX, 0, {}, 0});
    }
    lists[1] = content.potions;
    lists[2] = content.helpers;
    lists[3] = content.chests;

    for (int sec = 0; sec < kSections; ++sec) {
        const auto i = static_cast<std::size_t>(sec);
        const std::string at = std::string("ShopCanvas/") + kSectionNames[i] + "/Face/";
        s.sections[i] = ui.Node(std::string("ShopCanvas/") + kSectionNames[i]);
        // A section with more offers than cards fails here, naming the file and the missing card.
        for (std::size_t k = 0; k < lists[i].size(); ++k) {
            // For section 1 and k = 2 this gives "ShopCanvas/Potions/Face/Offer2"; the cards count
            // from 0.
            const std::string card = at + "Offer" + std::to_string(k);
            (void)ui.Node(card);
            s.offers[i].emplace_back(ShopOffers::Bind(ui, card, lists[i][k], s.panel));
            if (!lists[i][k].daily.empty())
                s.dailyOffers.push_back(ShopOffers::BindDaily(ui, card, lists[i][k], s.panel));
            // The key offer's count is the key counter the shop refreshes after every purchase.
            if (lists[i][k].id == ItemIds::Key) {
                GameObject* count = ui.Node(card + "/Count");
                count->tag = "Keys";
                s.keys = count->AddComponent<KeyShower>();
            }
        }
        // Hides the cards left over: with three offers, Offer3 up to Offer(kCards - 1) go. TryNode
        // lets a section have fewer cards than kCards.
        for (std::size_t k = lists[i].size(); k < kCards; ++k)
            if (GameObject* card = ui.TryNode(at + "Offer" + std::to_string(k))) card->SetActive(false);
        const eng::Ref<ShopScene> self(&s);
        const int index = sec;
        s.tabs[i] = ui.Get<eng::Button>(std::string("ShopCanvas/Tabs/") + kSectionNames[i]);
        s.tabs[i]->onClick.AddListener([self, index] {
            if (self) self->ShowSection(index);
        });
    }

    // Items for an ad, each with its cooldown; a pack of two potions is one offer of the potions section.
    for (const ShopAdOffer& ad : content.adOffers) {
        // A section name other than "potions" or "helpers" lands in the chests section. Gear has
        // no ad card.
        const std::size_t sec = ad.section == "potions" ? 1 : ad.section == "helpers" ? 2 : 3;
        const std::string path = std::string("ShopCanvas/") + kSectionNames[sec] + "/Face/Ad";
        GameObject* card = ui.Node(path);
        const InventoryItem* def = ItemView::Definition(ad.itemId);
        auto* picture = ui.Get<eng::Image>(path + "/Picture");
        auto* name = ui.Get<eng::Text>(path + "/Name");
        if (def) {
            ItemView::ShowIcon(picture, *def);
            name->text = ItemView::Name(*def);
        }
        // Made before the button, which holds a pointer to it for its cooldown.
        Timer* timer = card->AddComponentWith<Timer>([&](Timer& t) {
            t.namer = ad.namer;
            t.reloadTime = ad.reloadTime;
            t.countdownWHenGameIsOff = true;
            t.img = ui.Get<eng::Image>(path + "/Cooldown");
        });
        // A second item id makes the offer a pack. It replaces the name set above and leaves the
        // loop early, so a pack is found through `potionPack` and not in `adOffers`.
        if (ad.pairItemId != 0) {
            name->text = UiKit::Strings().Get("shop_potion_pack", ItemView::Language());
            ShopAdButtonPotions* pack =
                card->AddComponentWith<ShopAdButtonPotions>([&](ShopAdButtonPotions& a) {
                    a.itemId = {ad.itemId, ad.pairItemId};
                    a.timers = {timer};
                    a.noSlotsException = s.panel.noSlots;
                    a.buyEffect = s.panel.bought;
                    a.itemIcon = picture->sprite;
                });
            const eng::Ref<ShopAdButtonPotions> ref(pack);
            card->GetComponent<eng::Button>()->onClick.AddListener([ref] {
                if (ref) ref->PressButton();
            });
            s.potionPack = pack;
            continue;
        }
        ShopAdButton* button = card->AddComponentWith<ShopAdButton>([&](ShopAdButton& a) {
            a.itemId = ad.itemId;
            a.amount = ad.amount;
            a.timer = timer;
            // Set by the key offer in the loop over the sections, so that loop has to run before
            // this one; without a key offer the handle stays empty.
            a.keyShower = s.keys;
            a.noSlotsException = s.panel.noSlots;
            a.buyEffect = s.panel.bought;
            a.itemIcon = picture->sprite;
            a.iconTint = picture->color;
        });
        const eng::Ref<ShopAdButton> ref(button);
        card->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->PressButton();
        });
        s.adOffers.emplace_back(button);
    }
    // An ad card that got neither button has no offer in the content and is hidden. This has to
    // follow the loop above, and it starts at 1 because gear takes no ad offers.
    for (std::size_t sec = 1; sec < kSections; ++sec) {
        const std::string path = std::string("ShopCanvas/") + kSectionNames[sec] + "/Face/Ad";
        if (GameObject* card = ui.TryNode(path);
            card && !card->GetComponent<ShopAdButton>() && !card->GetComponent<ShopAdButtonPotions>())
            card->SetActive(false);
    }
    // Comes last because it needs the sections, tabs and panel to be filled; it also sets the
    // first tab colours.
    s.ShowSection(0);
}
