/*
 * Builds the item pop-ups from one screen description and hands their widgets out as
 * ItemPanelParts. Build collects the widgets of the wearable, stack and worn-item panels, wires
 * their close buttons, and packs what an equipment place needs into the ConfigureEquip closure.
 * EquipPlace later runs that closure on each new EquipSlot, so Build has to come first. The panels
 * are shared: every place configured from the same parts writes into the same widgets.
 */
#include "scenes/ItemPanels.hpp"

#include "frontend/Screen.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;

namespace {

constexpr eng::Color kEmptyTint{0.55f, 0.58f, 0.80f, 0.45f};

// The five stat rows under `at` ("…/Stat0/Value" … "…/Stat4/Value").
ItemView::StatTexts StatTexts(const Screen& ui, const std::string& at) {
    // The texts are stored by stat number, so entry i belongs to the row named Stat followed by i.
    ItemView::StatTexts texts;
    for (std::size_t i = 0; i < ItemView::kStatLines; ++i)
        texts[i] = ui.Get<eng::Text>(at + "/Stat" + std::to_string(i) + "/Value");
    return texts;
}

eng::Button* ButtonAt(const Screen& ui, const std::string& path) {
    return ui.Get<eng::Button>(path);
}

// The listener holds a Ref and tests it, so a click does nothing once the panel is gone. The panel
// is only deactivated and can be shown again.
void CloseOnClick(eng::Button* button, GameObject* panel) {
    const eng::Ref<GameObject> ref(panel);
    button->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
}

} // namespace

void ItemPanels::BindNotice(const Screen& ui, const std::string& path) {
    CloseOnClick(ButtonAt(ui, path + "/Card/Face/Ok"), ui.Node(path));
}

// The pop-up's root carries the Button itself, so the same path serves as both the button and the
// panel to close.
void ItemPanels::BindReward(const Screen& ui, const std::string& path) {
    CloseOnClick(ButtonAt(ui, path), ui.Node(path));
}

// The place must already carry a Button, since the tap listener is added to it. The parts must
// come from Build, because calling an empty ConfigureEquip would throw.
EquipSlot* ItemPanels::EquipPlace(const ItemPanelParts& parts, GameObject* place, int type,
                                  const eng::Ref<CheckForStats>& cfs, const eng::Ref<MoneySystem>& ms) {
    EquipSlot* eq = place->AddComponentWith<EquipSlot>([&](EquipSlot& e) {
        e.index = type;
        e.cfs = cfs;
        e.ms = ms;
        e.empty = kEmptyTint;
        parts.ConfigureEquip(e);
    });
    const eng::Ref<EquipSlot> ref(eq);
    place->GetComponent<eng::Button>()->onClick.AddListener([ref] {
        if (ref) ref->OnViewStats();
    });
    return eq;
}

ItemPanelParts ItemPanels::Build(GameObject* popups) {
    const Screen ui = UiKit::Screens().Build("item_panels", popups);
    ItemPanelParts parts;
    ItemSlotPanels& p = parts.slotPanels;

    // A wearable item, with the worn item of its type under it.
    const std::string item = "ItemPanel/Card/Face/";
    p.openTab = ui.Node("ItemPanel");
    p.itemImage = ui.Get<eng::Image>(item + "Item/Picture");
    p.itemName = ui.Get<eng::Text>(item + "Item/Name");
    p.itemLevel = ui.Get<eng::Text>(item + "Item/Level");
    p.itemCost = ui.Get<eng::Text>(item + "Item/Price");
    p.stats = StatTexts(ui, item + "Item");
    p.pickBtn = ButtonAt(ui, item + "Wear");
    p.sellPicked = ButtonAt(ui, item + "Sell");
    const std::string worn = item + "Compare/Worn/";
    const ItemView::StatTexts wornStats = StatTexts(ui, item + "Compare/Worn");
    // Local Refs are taken so that the closure below can copy them; parts and ui are locals of
    // this function, and a reference to either would dangle after the return.
    const eng::Ref<GameObject> itemPanel = p.openTab, wornView = ui.Node(item + "Compare/Worn");
    const ItemView::StatTexts itemStats = p.stats;
    // Closing also puts away the comparison view and both sets of stat lines, so the next item
    // opened does not start with rows left over from this one.
    parts.closeItemPanel = [itemPanel, wornView, itemStats, wornStats] {
        if (itemPanel) itemPanel->SetActive(false);
        if (wornView) wornView->SetActive(false);
        ItemView::HideStatLines(itemStats);
        ItemView::HideStatLines(wornStats);
    };
    // One closing routine serves the Close button, the caller through closeItemPanel, and each
    // equipment place as its closeTab.
    const std::function<void()> closeItem = parts.closeItemPanel;
    ButtonAt(ui, item + "Close")->onClick.AddListener(closeItem);
    parts.compareSell = ButtonAt(ui, worn + "Sell");

    // A stack to sell from.
    const std::string stack = "StackPanel/Card/Face/";
    p.openTab2 = ui.Node("StackPanel");
    p.itemImage1 = ui.Get<eng::Image>(stack + "Picture");
    p.itemName1 = ui.Get<eng::Text>(stack + "Name");
    p.description = ui.Get<eng::Text>(stack + "Description");
    p.countText1 = ui.Get<eng::Text>(stack + "Held");
    p.coin = ui.Get<eng::Image>(stack + "Coin");
    p.itemCost1 = ui.Get<eng::Text>(stack + "Price");
    p.sellCountText = ui.Get<eng::Text>(stack + "Selected");
    p.countMinus = ButtonAt(ui, stack + "Minus");
    p.countPlus = ButtonAt(ui, stack + "Plus");
    p.sellStack = ButtonAt(ui, stack + "Sell");
    // This panel has no stat lines to hide, so the plain close is enough.
    CloseOnClick(ButtonAt(ui, stack + "Close"), p.openTab2.get());

    // The worn item of an equipment place.
    const std::string one = "WornPanel/Card/Face/";
    parts.wornPanel = ui.Node("WornPanel");
    parts.wornSell = ButtonAt(ui, one + "Sell");
    const ItemView::StatTexts oneStats = StatTexts(ui, "WornPanel/Card/Face");
    const eng::Ref<GameObject> wornPanel = parts.wornPanel;
    // The worn-item panel has stat rows of its own, which have to be hidden together with it.
    const std::function<void()> closeWorn = [wornPanel, oneStats] {
        if (wornPanel) wornPanel->SetActive(false);
        ItemView::HideStatLines(oneStats);
    };
    ButtonAt(ui, one + "Close")->onClick.AddListener(closeWorn);

    const eng::Ref<eng::Text> wornName = ui.Get<eng::Text>(worn + "Name"),
                              wornLevel = ui.Get<eng::Text>(worn + "Level"),
                              wornPrice = ui.Get<eng::Text>(worn + "SellCost/Price");
    const eng::Ref<eng::Image> wornImage = ui.Get<eng::Image>(worn + "Picture");
    const eng::Ref<GameObject> wornCost = ui.Node(worn + "SellCost"), compareSell = ui.Node(worn + "Sell");
    const eng::Ref<eng::Text> oneName = ui.Get<eng::Text>(one + "Name"),
                              oneLevel = ui.Get<eng::Text>(one + "Level"),
                              oneCost = ui.Get<eng::Text>(one + "Price");
    const eng::Ref<eng::Image> oneImage = ui.Get<eng::Image>(one + "Picture");
    const eng::Ref<eng::Button> wornSellRef = parts.wornSell;
    // Captures by value, so each Ref and closure used here must hold its final value by this
    // point; a later change to parts would not reach it. The fields ending in One, with panel and
    // sellWeared, belong to the separate worn-item panel, while the others fill the comparison
    // view inside the wearable item's panel.
    parts.ConfigureEquip = [=](EquipSlot& e) {
        e.itemName = wornName;
        e.itemLevel = wornLevel;
        e.itemCost = wornPrice;
        e.itemImage = wornImage;
        e.stats = wornStats;
        e.sellCost = wornCost;
        // This is the button's object, whereas parts.compareSell is the Button component found at
        // the same path.
        e.sellButton = compareSell;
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

    parts.inventoryFull = ui.Node("InventoryFull");
    BindNotice(ui, "InventoryFull");
    parts.reward = ui.Node("Reward");
    BindReward(ui, "Reward");
    return parts;
}
