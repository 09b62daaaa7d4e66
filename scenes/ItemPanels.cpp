#include "scenes/ItemPanels.hpp"

#include "scenes/UiKit.hpp"

using eng::GameObject;
using eng::Vec2;
using namespace UiKit;

namespace {

GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    return Node(parent, name, {0, 0}, {w, h}, {x, y});
}

TextStyle Style(int size, eng::Color color, eng::TextAnchor align = eng::TextAnchor::MiddleLeft,
                bool bold = false) {
    return {size, color, align, bold, true, false};
}

// A pop-up: a shade that takes every tap over the screen and a card in the middle; starts hidden.
GameObject* Popup(GameObject* popups, const std::string& name, Vec2 size, GameObject** card) {
    GameObject* root = Fill(popups, name);
    Shade(root);
    *card = Card(root, "Card", {0.5f, 0.5f}, size);
    root->SetActive(false);
    return root;
}

// Five stat rows (health, damage, crit chance, crit multiplier, defence), hidden until a panel shows
// the stats that are set.
ItemView::StatTexts StatRows(GameObject* parent, float x, float y, float w, float rowH, int size) {
    static constexpr std::array<const char*, ItemView::kStatLines> kIcons{
        "hearts", "broadsword", "lightning-storm", "muscle-up", "shield"};
    static constexpr std::array<const char*, ItemView::kStatLines> kKeys{
        "stat_health", "stat_damage", "stat_crit_chance", "stat_crit_damage", "stat_defence"};
    ItemView::StatTexts texts;
    float at = y;
    for (std::size_t i = 0; i < ItemView::kStatLines; ++i) {
        GameObject* row = Box(parent, std::string("Stat") + std::to_string(i), x, at, w, rowH);
        Icon(row, "Icon", kIcons[i], {0, 0.5f}, {rowH - 14, rowH - 14}, {}, Palette::kGold);
        Caption(row, "Name", kKeys[i], {0, 0}, {w * 0.45f, rowH}, {rowH, 0},
                Style(size - 4, Palette::kTextDim));
        texts[i] = Label(row, "Value", "", {0, 0}, {w * 0.55f - rowH, rowH}, {rowH + w * 0.45f, 0},
                         Style(size, Palette::kText, eng::TextAnchor::MiddleLeft, true));
        row->SetActive(false);
        at += rowH;
    }
    return texts;
}

eng::Button* CloseButton(GameObject* card, float x) {
    ButtonParts close =
        MakeButton(card, "Close", "", "cancel", {0, 0}, {90, 80}, {x, 20}, ButtonStyle::Quiet);
    return close.button;
}

} // namespace

GameObject* ItemPanels::Notice(GameObject* popups, const std::string& name, const std::string& key) {
    GameObject* card = nullptr;
    GameObject* root = Popup(popups, name, {860, 420}, &card);
    Caption(card, "Text", key, {0.5f, 0}, {780, 200}, {0, 40},
            Style(44, Palette::kText, eng::TextAnchor::MiddleCenter, true));
    ButtonParts ok = MakeButton(card, "Ok", "ok", "check-mark", {0.5f, 1}, {360, 110}, {0, -40});
    const eng::Ref<GameObject> ref(root);
    ok.button->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    return root;
}

GameObject* ItemPanels::Reward(GameObject* popups, const std::string& name, const std::string& key) {
    GameObject* root = Fill(popups, name);
    root->AddComponent<eng::Image>()->color = Palette::kShade;
    Card(root, "Card", {0.5f, 0.5f}, {700, 620});
    Caption(root, "Caption", key, {0.5f, 0.5f}, {640, 100}, {0, -210},
            Style(52, Palette::kGold, eng::TextAnchor::MiddleCenter, true));
    Icon(root, "Picture", "chest", {0.5f, 0.5f}, {300, 300}, {0, 40}, eng::Color::White());
    auto* button = root->AddComponent<eng::Button>();
    button->tintByState = false;
    const eng::Ref<GameObject> ref(root);
    button->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    root->SetActive(false);
    return root;
}

ItemPanelParts ItemPanels::Build(GameObject* popups) {
    ItemPanelParts parts;
    ItemSlotPanels& p = parts.slotPanels;

    // --- A wearable item, with the worn item of its type under it. ---
    GameObject* card = nullptr;
    p.openTab = Popup(popups, "ItemPanel", {980, 1500}, &card);
    GameObject* head = Box(card, "Item", 0, 0, 972, 720);
    p.itemImage = Icon(head, "Picture", "", {0, 0}, {240, 240}, {40, 40}, eng::Color::White());
    p.itemName = Label(head, "Name", "", {0, 0}, {520, 100}, {310, 30},
                       Style(44, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    Caption(head, "LevelCaption", "level", {0, 0}, {200, 60}, {310, 140}, Style(30, Palette::kTextDim));
    p.itemLevel = Label(head, "Level", "", {0, 0}, {200, 60}, {520, 140},
                        Style(34, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    Icon(head, "Coin", "coins", {0, 0}, {56, 56}, {310, 212}, Palette::kGold);
    p.itemCost = Label(head, "Price", "", {0, 0}, {380, 60}, {380, 210},
                       Style(36, Palette::kGold, eng::TextAnchor::MiddleLeft, true));
    p.stats = StatRows(head, 40, 310, 892, 76, 34);
    eng::Button* closeItemButton = CloseButton(card, 862);

    GameObject* compare = Box(card, "Compare", 24, 720, 924, 560);
    compare->AddComponent<eng::Image>()->color = Palette::kInset;
    compare->GetComponent<eng::Image>()->cornerRadius = 30.0f;
    Caption(compare, "Title", "item_worn_now", {0, 0}, {600, 60}, {30, 14}, Style(30, Palette::kTextDim));
    GameObject* worn = Box(compare, "Worn", 0, 80, 924, 480);
    eng::Image* wornImage = Icon(worn, "Picture", "", {0, 0}, {150, 150}, {30, 0}, eng::Color::White());
    eng::Text* wornName = Label(worn, "Name", "", {0, 0}, {480, 70}, {200, 0},
                                Style(36, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    eng::Text* wornLevel =
        Label(worn, "Level", "", {0, 0}, {200, 60}, {200, 76}, Style(30, Palette::kTextDim));
    GameObject* wornCost = Box(worn, "SellCost", 200, 130, 300, 60);
    Icon(wornCost, "Coin", "coins", {0, 0.5f}, {48, 48}, {}, Palette::kGold);
    eng::Text* wornPrice = Label(wornCost, "Price", "", {0, 0}, {240, 60}, {60, 0},
                                 Style(30, Palette::kGold, eng::TextAnchor::MiddleLeft, true));
    ButtonParts compareSell =
        MakeButton(worn, "Sell", "item_sell", "coins", {1, 0}, {230, 90}, {-30, 10}, ButtonStyle::Quiet);
    const ItemView::StatTexts wornStats = StatRows(worn, 30, 200, 864, 56, 28);
    worn->SetActive(false);
    wornCost->SetActive(false);
    compareSell.root->SetActive(false);
    parts.compareSell = compareSell.button;

    ButtonParts wear = MakeButton(card, "Wear", "item_wear", "check-mark", {0, 1}, {440, 110}, {40, -40});
    ButtonParts sell = MakeButton(card, "Sell", "item_sell", "coins", {1, 1}, {440, 110}, {-40, -40},
                                  ButtonStyle::Secondary);
    p.pickBtn = wear.button;
    p.sellPicked = sell.button;

    const eng::Ref<GameObject> itemPanel = p.openTab;
    const eng::Ref<GameObject> wornRef = worn;
    const ItemView::StatTexts itemStats = p.stats;
    parts.closeItemPanel = [itemPanel, wornRef, itemStats, wornStats] {
        if (itemPanel) itemPanel->SetActive(false);
        if (wornRef) wornRef->SetActive(false);
        ItemView::HideStatLines(itemStats);
        ItemView::HideStatLines(wornStats);
    };
    const std::function<void()> closeItem = parts.closeItemPanel;
    closeItemButton->onClick.AddListener(closeItem);

    // --- A stack: sell part or all of it. ---
    GameObject* stackCard = nullptr;
    p.openTab2 = Popup(popups, "StackPanel", {980, 1000}, &stackCard);
    p.itemImage1 = Icon(stackCard, "Picture", "", {0, 0}, {220, 220}, {40, 40}, eng::Color::White());
    p.itemName1 = Label(stackCard, "Name", "", {0, 0}, {520, 90}, {290, 30},
                        Style(44, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    p.description = Label(stackCard, "Description", "", {0, 0}, {620, 130}, {290, 120},
                          Style(32, Palette::kTextDim, eng::TextAnchor::UpperLeft));
    Caption(stackCard, "HeldCaption", "forge_ore_held", {0, 0}, {220, 60}, {40, 290},
            Style(32, Palette::kTextDim));
    p.countText1 = Label(stackCard, "Held", "", {0, 0}, {300, 60}, {270, 290},
                         Style(40, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    p.coin = Icon(stackCard, "Coin", "coins", {0, 0}, {64, 64}, {40, 380}, eng::Color::White());
    p.itemCost1 = Label(stackCard, "Price", "", {0, 0}, {500, 70}, {120, 378},
                        Style(40, Palette::kGold, eng::TextAnchor::MiddleLeft, true));
    ButtonParts minus =
        MakeButton(stackCard, "Minus", "", "", {0, 0}, {170, 130}, {160, 500}, ButtonStyle::Quiet);
    Label(minus.face->gameObject(), "Sign", "-", {0.5f, 0.5f}, {170, 130}, {},
          Style(72, Palette::kText, eng::TextAnchor::MiddleCenter, true));
    p.sellCountText = Label(stackCard, "Selected", "1", {0, 0}, {300, 130}, {340, 500},
                            Style(64, Palette::kText, eng::TextAnchor::MiddleCenter, true));
    ButtonParts plus =
        MakeButton(stackCard, "Plus", "", "", {0, 0}, {170, 130}, {650, 500}, ButtonStyle::Quiet);
    Label(plus.face->gameObject(), "Sign", "+", {0.5f, 0.5f}, {170, 130}, {},
          Style(72, Palette::kText, eng::TextAnchor::MiddleCenter, true));
    p.countMinus = minus.button;
    p.countPlus = plus.button;
    ButtonParts stackSell = MakeButton(stackCard, "Sell", "item_sell", "coins", {0.5f, 1}, {520, 120},
                                       {0, -50}, ButtonStyle::Secondary);
    p.sellStack = stackSell.button;
    const eng::Ref<GameObject> stackPanel = p.openTab2;
    CloseButton(stackCard, 862)->onClick.AddListener([stackPanel] {
        if (stackPanel) stackPanel->SetActive(false);
    });

    // --- The worn item of an equipment place. ---
    GameObject* wornCard = nullptr;
    parts.wornPanel = Popup(popups, "WornPanel", {980, 1000}, &wornCard);
    eng::Image* oneImage = Icon(wornCard, "Picture", "", {0, 0}, {220, 220}, {40, 40}, eng::Color::White());
    eng::Text* oneName = Label(wornCard, "Name", "", {0, 0}, {520, 100}, {290, 30},
                               Style(44, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    Caption(wornCard, "LevelCaption", "level", {0, 0}, {200, 60}, {290, 140}, Style(30, Palette::kTextDim));
    eng::Text* oneLevel = Label(wornCard, "Level", "", {0, 0}, {200, 60}, {500, 140},
                                Style(34, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    Icon(wornCard, "Coin", "coins", {0, 0}, {56, 56}, {290, 212}, Palette::kGold);
    eng::Text* oneCost = Label(wornCard, "Price", "", {0, 0}, {380, 60}, {360, 210},
                               Style(36, Palette::kGold, eng::TextAnchor::MiddleLeft, true));
    const ItemView::StatTexts oneStats = StatRows(wornCard, 40, 300, 892, 76, 34);
    ButtonParts wornSellButton = MakeButton(wornCard, "Sell", "item_sell", "coins", {0.5f, 1}, {520, 120},
                                            {0, -50}, ButtonStyle::Secondary);
    parts.wornSell = wornSellButton.button;
    const eng::Ref<GameObject> wornPanel = parts.wornPanel;
    const std::function<void()> closeWorn = [wornPanel, oneStats] {
        if (wornPanel) wornPanel->SetActive(false);
        ItemView::HideStatLines(oneStats);
    };
    CloseButton(wornCard, 862)->onClick.AddListener(closeWorn);

    const eng::Ref<eng::Button> wornSellRef = parts.wornSell;
    const eng::Ref<GameObject> wornCostRef = wornCost, compareSellRef = compareSell.root;
    parts.ConfigureEquip = [=](EquipSlot& e) {
        e.itemName = wornName;
        e.itemLevel = wornLevel;
        e.itemCost = wornPrice;
        e.itemImage = wornImage;
        e.stats = wornStats;
        e.sellCost = wornCostRef;
        e.sellButton = compareSellRef;
        e.closeTab = closeItem;
        e.panel = wornPanel;
        e.itemNameOne = oneName;
        e.itemLevelOne = oneLevel;
        e.itemCostOne = oneCost;
        e.itemImageOne = oneImage;
        e.statsOne = oneStats;
        e.closeTabOne = closeWorn;
        e.sellWeared = wornSellRef;
    };

    parts.inventoryFull = Notice(popups, "InventoryFull", "inventory_full");
    parts.reward = Reward(popups, "Reward", "forge_crafted");
    return parts;
}
