#include "scenes/CharacterScene.hpp"

#include "core/InventorySaver.hpp"
#include "items/DisableStatsInventory.hpp"
#include "items/DragEquip.hpp"
#include "items/DragItem.hpp"
#include "items/ForgeContent.hpp"
#include "items/ItemPlaces.hpp"
#include "items/WaitingItems.hpp"
#include "timers/Timer.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"

#include <functional>

using eng::GameObject;
using eng::Vec2;
using namespace UiKit;

namespace {

constexpr std::array<const char*, kTypeCount> kPlaceIcons{
    "visored-helm", "breastplate", "greaves", "glowing-artifact", "broadsword", "ring", "tiara"};
// Where each equipment place sits on the figure card, by Type.
constexpr std::array<Vec2, kTypeCount> kPlaceAt{
    {{40, 60}, {40, 270}, {40, 480}, {822, 480}, {822, 60}, {822, 270}, {431, 20}}};
constexpr float kPlaceSize = 170.0f;
constexpr float kCell = 188.0f;
constexpr eng::Color kEmptyTint{0.55f, 0.58f, 0.80f, 0.45f};
constexpr eng::Color kFigure{0.22f, 0.24f, 0.40f, 1.0f};

GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    return Node(parent, name, {0, 0}, {w, h}, {x, y});
}

// A place: a pressable square whose second child is the item's picture.
GameObject* PlaceObject(GameObject* parent, const std::string& name, Vec2 at, float size,
                        const std::string& icon) {
    GameObject* obj = Box(parent, name, at.x, at.y, size, size);
    auto* back = obj->AddComponent<eng::Image>();
    back->color = Palette::kInset;
    back->cornerRadius = 24.0f;
    obj->AddComponent<eng::Button>();
    Rect(obj, "Frame", {0.5f, 0.5f}, {size - 12, size - 12}, {}, Palette::kCard, 20.0f)->raycastTarget =
        false;
    Icon(obj, "Icon", icon, {0.5f, 0.5f}, {size - 36, size - 36}, {}, eng::Color::White());
    return obj;
}

void Figure(GameObject* card) {
    auto part = [&](const char* name, float x, float y, float w, float h, float r, const char* sprite = "") {
        eng::Image* img = Box(card, name, x, y, w, h)->AddComponent<eng::Image>(sprite);
        img->color = kFigure;
        img->cornerRadius = r;
        img->raycastTarget = false;
    };
    part("Head", 451, 205, 130, 130, 0, "ui/circle");
    part("Body", 406, 345, 220, 200, 40);
    part("ArmLeft", 330, 355, 66, 190, 30);
    part("ArmRight", 636, 355, 66, 190, 30);
    part("LegLeft", 416, 555, 90, 130, 30);
    part("LegRight", 526, 555, 90, 130, 30);
}

struct SheetLine {
    const char* key;
    const char* icon;
    eng::Color tint;
};

} // namespace

CharacterScene* CharacterScene::Find() {
    return eng::FindObjectOfType<CharacterScene>();
}

GameObject* CharacterScene::Place(int place) const {
    return sm && place >= 0 && static_cast<std::size_t>(place) < sm->slots.size()
               ? sm->slots[static_cast<std::size_t>(place)].get()
               : nullptr;
}

void CharacterScene::Build(eng::Engine& engine) {
    BootPersistentObjects(engine);
    eng::Engine::BuildScope scope(engine);
    ScreenFrame frame = ScreenFrame::Build("Character", "character_title");
    GameObject* canvas = frame.canvas;
    CharacterScene& s = *GameObject::Create("CharacterScene")->AddComponent<CharacterScene>();
    s.ms = frame.ms;
    s.homeButton = frame.homeButton;
    const ForgeContent& forge = ForgeContent::Default();

    // --- The stats sheet. ---
    GameObject* sheet = Card(canvas, "Stats", {0, 0}, {1040, 300}, {20, 880});
    const std::array<SheetLine, CheckForStats::kLines> sheetLines{{
        {"stat_health", "hearts", {0.85f, 0.2f, 0.24f, 1}},
        {"stat_damage", "broadsword", Palette::kRed},
        {"stat_crit_chance", "lightning-storm", {0.86f, 0.52f, 0.16f, 1}},
        {"stat_crit_damage", "muscle-up", {0.86f, 0.52f, 0.16f, 1}},
        {"stat_defence", "shield", {0.6f, 0.85f, 1.0f, 1}},
        {"stat_bonus", "star-medal", Palette::kGold},
        {"stat_power", "crown", Palette::kGold},
    }};
    std::array<eng::Ref<eng::Text>, CheckForStats::kLines> lineTexts;
    for (std::size_t i = 0; i < sheetLines.size(); ++i) {
        const float x = i < 4 ? 20.0f : 526.0f;
        const float y = 12.0f + 68.0f * static_cast<float>(i < 4 ? i : i - 4);
        GameObject* row = Box(sheet, std::string("Line") + std::to_string(i), x, y, 490, 64);
        Icon(row, "Icon", sheetLines[i].icon, {0, 0.5f}, {50, 50}, {0, 0}, sheetLines[i].tint);
        Caption(row, "Name", sheetLines[i].key, {0, 0}, {170, 64}, {60, 0},
                {26, Palette::kTextDim, eng::TextAnchor::MiddleLeft, false, true, false});
        lineTexts[i] = Label(row, "Value", "0", {0, 0}, {258, 64}, {232, 0},
                             {30, Palette::kText, eng::TextAnchor::MiddleLeft, true, false, false});
    }

    // --- The figure and its equipment places. ---
    GameObject* figure = Card(canvas, "Equipment", {0, 0}, {1040, 700}, {20, 165});
    Figure(figure);
    Caption(figure, "LevelCaption", "level", {0, 0}, {300, 50}, {230, 40},
            {28, Palette::kTextDim, eng::TextAnchor::MiddleLeft, false, false, false});
    eng::Text* levelText = Label(figure, "Level", "0", {0, 0}, {180, 80}, {230, 90},
                                 {60, Palette::kGold, eng::TextAnchor::MiddleLeft, true, false, false});
    GameObject* sheetObj = GameObject::Create("CheckForStats");
    s.cfs = sheetObj->AddComponentWith<CheckForStats>([&](CheckForStats& c) {
        c.levelText = levelText;
        c.statsText = lineTexts;
    });

    GameObject* smObj = GameObject::Create("SlotsManager");
    s.sm = smObj->AddComponentWith<SlotsManager>([&](SlotsManager& m) { m.ms = s.ms; });

    // --- Pop-up panels. ---
    ItemPanelParts parts = ItemPanels::Build(frame.popups);
    s.panels = parts.slotPanels;
    s.wornPanel = parts.wornPanel;
    s.wornSell = parts.wornSell;
    s.compareSell = parts.compareSell;

    for (int t = 0; t < kTypeCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        GameObject* obj = PlaceObject(figure, std::string("Place") + std::to_string(t), kPlaceAt[i],
                                      kPlaceSize, kPlaceIcons[i]);
        obj->GetChild(1)->GetComponent<eng::Image>()->color = kEmptyTint;
        EquipSlot* eq = obj->AddComponentWith<EquipSlot>([&](EquipSlot& e) {
            e.index = t;
            e.cfs = s.cfs;
            e.ms = s.ms;
            e.empty = kEmptyTint;
            parts.ConfigureEquip(e);
        });
        obj->AddComponentWith<DragEquip>([&](DragEquip& d) { d.handler = frame.dragLayer; });
        const eng::Ref<EquipSlot> ref(eq);
        obj->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnViewStats();
        });
        s.equip[i] = eq;
        s.sm->slots.emplace_back(obj);
    }

    // --- The inventory: its header, the scrolling grid of places and the offers under it. ---
    Caption(canvas, "InventoryTitle", "inventory_title", {0, 0}, {330, 80}, {30, 1190},
            {38, Palette::kText, eng::TextAnchor::MiddleLeft, true, false, false});
    eng::Text* waitingText = Label(canvas, "Waiting", "", {0, 0}, {320, 80}, {360, 1190},
                                   {32, Palette::kGold, eng::TextAnchor::MiddleCenter, true, false, false});
    waitingText->gameObject()->AddComponentWith<WaitingItems>([&](WaitingItems& w) {
        w.text = waitingText;
        for (int l = 0; l < 4; ++l)
            w.texts[static_cast<std::size_t>(l)] = Strings().Get("items_waiting", l);
    });
    s.waitingText = waitingText;
    s.waiting = waitingText->gameObject();

    GameObject* view = Box(canvas, "Inventory", 20, 1275, 1040, 630);
    auto* viewBack = view->AddComponent<eng::Image>();
    viewBack->color = Palette::kInset;
    viewBack->cornerRadius = 30.0f;
    view->AddComponent<eng::RectMask2D>();
    GameObject* content = GameObject::Create("Grid", view);
    auto* crt = content->AddComponent<eng::RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 0};
    crt->pivot = {0.5f, 0};
    crt->sizeDelta = {0, 630};
    auto* grid = content->AddComponentWith<eng::GridLayoutGroup>([](eng::GridLayoutGroup& g) {
        g.cellSize = {kCell, kCell};
        g.spacing = {14, 14};
        g.padding = {12, 12, 14, 150};
        g.constraint = eng::GridConstraint::FixedColumnCount;
        g.constraintCount = 5;
        g.fitHeight = true;
        g.childAlignment = eng::TextAnchor::UpperCenter;
    });
    s.scroll = view->AddComponentWith<eng::ScrollRect>([&](eng::ScrollRect& sr) {
        sr.content = crt;
        sr.horizontal = false;
        sr.movementType = eng::MovementType::Elastic;
    });
    view->AddComponentWith<DisableStatsInventory>([&](DisableStatsInventory& d) {
        d.gameDis = {parts.slotPanels.openTab, parts.slotPanels.openTab2, parts.wornPanel};
    });

    const eng::Ref<SlotsManager> smRef = s.sm;
    const eng::Ref<MoneySystem> msRef = s.ms;
    const std::array<eng::Ref<EquipSlot>, kTypeCount> equipRefs = s.equip;
    const ItemSlotPanels slotPanels = s.panels;
    const eng::Ref<GameObject> dragLayer = frame.dragLayer;
    const eng::Ref<GameObject> gridRef = content;
    const std::function<void()> closeItemPanel = parts.closeItemPanel;
    auto makeSlot = [smRef, msRef, equipRefs, slotPanels, dragLayer, gridRef, closeItemPanel](int place) {
        GameObject* obj = PlaceObject(gridRef.get(), "Place" + std::to_string(place), {}, kCell, "");
        GameObject* countObj = Node(obj, "Count", {1, 1}, {150, 50}, {-14, -8});
        eng::Text* count = countObj->AddComponent<eng::Text>();
        count->fontSize = 34;
        count->bold = true;
        count->outline = true;
        count->color = Palette::kText;
        count->alignment = eng::TextAnchor::LowerRight;
        count->raycastTarget = false;
        ItemSlot* slot = obj->AddComponentWith<ItemSlot>([&](ItemSlot& it) {
            it.index = place;
            it.ms = msRef;
            it.sm = smRef;
            it.eqpSlots = equipRefs;
            it.panels = slotPanels;
            it.countText = count;
            it.closeTab1 = closeItemPanel;
        });
        obj->AddComponentWith<DragItem>([&](DragItem& d) { d.handler = dragLayer; });
        const eng::Ref<ItemSlot> ref(slot);
        obj->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->ItemOnClick();
        });
        obj->SetActive(false);
        return obj;
    };
    for (int place = ItemPlaces::kEquipPlaces; place < kPlaceObjects; ++place)
        s.sm->slots.emplace_back(makeSlot(place));
    s.sm->makeSlot = makeSlot;

    // The offer of five more places sits in the grid's bottom padding, under the last row.
    GameObject* offer = GameObject::Create("MoreSlots", content);
    GameObject* pricePlate =
        Rect(offer, "Price", {0, 1}, {280, 96}, {14, -30}, Palette::kCard, 28)->gameObject();
    Icon(pricePlate, "Coin", "coins", {0, 0.5f}, {56, 56}, {14, 0}, Palette::kGold);
    eng::Text* costText = Label(pricePlate, "Cost", "0", {0, 0}, {200, 96}, {76, 0},
                                {36, Palette::kText, eng::TextAnchor::MiddleLeft, true, false, false});
    ButtonParts buy = MakeButton(offer, "Buy", "more_slots", "backpack", {0, 1}, {330, 96}, {306, -30});
    ButtonParts ad = MakeButton(offer, "Ad", "more_slots_ad", "play-button", {1, 1}, {380, 96}, {-14, -30},
                                ButtonStyle::Secondary);
    s.buyPlaces = buy.root;
    s.adPlaces = ad.root;
    s.moreSlots = offer->AddComponentWith<AdMoreSlots>([&](AdMoreSlots& a) {
        a.strCost = forge.slotPrices;
        a.costText = costText;
        a.sm = s.sm;
        a.grid = grid;
        a.mm = &ScreenFrame::ShowRewardedAd;
    });
    const eng::Ref<AdMoreSlots> moreRef = s.moreSlots;
    buy.button->onClick.AddListener([moreRef] {
        if (moreRef) moreRef->Buy();
    });
    ad.button->onClick.AddListener([moreRef] {
        if (moreRef) moreRef->OnClick();
    });

    // Ore of the player's material for an ad, with its cooldown ring.
    ButtonParts ore = MakeButton(canvas, "OreForAd", "ore_for_ad", "ore", {0, 0}, {370, 84}, {690, 1188},
                                 ButtonStyle::Secondary);
    s.oreButton = ore.root;
    eng::Image* ring = Icon(ore.face->gameObject(), "Cooldown", "ui/circle", {1, 0.5f}, {60, 60}, {-12, 0},
                            {0, 0, 0, 0.45f});
    ring->type = eng::ImageType::Filled;
    ring->fillMethod = eng::FillMethod::Radial360;
    ring->fillAmount = 0.0f;
    Timer* timer = ore.root->AddComponentWith<Timer>([&](Timer& t) {
        t.namer = "AdMaterialInCharacter";
        t.reloadTime = forge.adReloadTime;
        t.countdownWHenGameIsOff = true;
        t.img = ring;
    });
    s.oreOffer = ore.root->AddComponentWith<AdMaterialInCharacter>([&](AdMaterialInCharacter& a) {
        for (int m = 0; m < kMaterialCount; ++m) {
            a.levels.push_back(50 * m);
            a.icons.push_back("ore");
            a.ids.push_back(ItemIds::FirstOre + m);
        }
        a.amount = forge.adAmount;
        a.image = ore.icon;
        a.noSlots = parts.inventoryFull;
        a.buyEffect = parts.reward;
        const eng::Ref<Timer> timerRef(timer);
        a.timer = [timerRef] {
            if (timerRef) timerRef->SetTime();
        };
        a.mm = &ScreenFrame::ShowRewardedAd;
        a.slotsManager = s.sm;
    });
    const eng::Ref<AdMaterialInCharacter> oreRef = s.oreOffer;
    ore.button->onClick.AddListener([oreRef] {
        if (oreRef) oreRef->PressButton();
    });
}
