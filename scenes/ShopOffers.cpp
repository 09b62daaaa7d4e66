#include "scenes/ShopOffers.hpp"

#include "frontend/Screen.hpp"
#include "items/ItemView.hpp"
#include "items/LockForLevel.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;

void ShopPanel::Clear() const {
    if (reset) reset->Remove();
    if (nameText) nameText->text.clear();
    if (descriptionText) descriptionText->text = UiKit::Strings().Get("shop_pick_hint", ItemView::Language());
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
    const eng::Ref<BuyEffect> effect = p.buyEffect;
    bought->GetComponent<eng::Button>()->onClick.AddListener([effect] {
        if (effect) effect->SetActive();
    });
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
    p.Clear();
    return p;
}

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
        it.noMoneyExeption = offer.diamonds ? panel.noDiamonds : panel.noGold;
        it.maxExeption = panel.atLimit;
        it.ms = panel.ms;
    });
    const eng::Ref<Item> ref(item);
    card->GetComponent<eng::Button>()->onClick.AddListener([ref] {
        if (ref) ref->AddFunc();
    });
    if (GameObject* lock = ui.TryNode(path + "/Lock")) {
        lock->AddComponentWith<LockForLevel>([&](LockForLevel& l) { l.neededLevel = offer.level; });
        ui.Get<eng::Text>(path + "/Lock/Level")->text =
            UiKit::Strings().Format("shop_from_level", ItemView::Language(), {std::to_string(offer.level)});
    }
    return item;
}
