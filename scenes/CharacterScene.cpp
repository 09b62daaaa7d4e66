/*
 * Assembles the character screen on the nodes of its screen file and wires the controls to the
 * components behind them. Build runs from top to bottom and depends on that order: the frame
 * supplies the money, popups and drag layer, the item panels come next, and the equipment and
 * inventory places are then built on top of them. All places share one list in the SlotsManager,
 * equipment first, so a place's number is also its index there. Button listeners and stored
 * callbacks hold copied handles, since they run long after Build has returned.
 */
#include "scenes/CharacterScene.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/HideOnShow.hpp"
#include "frontend/Screen.hpp"
#include "items/DisableStatsInventory.hpp"
#include "items/DragEquip.hpp"
#include "items/DragItem.hpp"
#include "items/ForgeContent.hpp"
#include "items/ItemPlaces.hpp"
#include "items/WaitingItems.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"
#include "timers/Timer.hpp"

#include <functional>

using eng::GameObject;
using namespace UiKit;

namespace {

// Side of a square place. Five across with gaps of 14 take 5 * 188 + 4 * 14 = 996 before padding,
// so a larger cell or gap has to be checked against the width of the scroll view.
constexpr float kCell = 188.0f;

// An inventory place: a pressable square whose second child shows the item and whose third its count.
GameObject* InventoryPlace(GameObject* grid, int place) {
    // The place takes its position from the grid it is created under, which is why it is given
    // none of its own here.
    GameObject* obj = Node(grid, "Place" + std::to_string(place), {0, 0}, {kCell, kCell});
    auto* back = obj->AddComponent<eng::Image>();
    back->color = Palette::kCard;
    back->cornerRadius = 24.0f;
    obj->AddComponent<eng::Button>();
    // The frame has to be created before the icon, because the icon is expected as the second
    // child. It ignores raycasts so that presses go to the square carrying the button. The sizes
    // step inwards: 188 for the square, 176 for the frame, 152 for the icon.
    Rect(obj, "Frame", {0.5f, 0.5f}, {kCell - 12, kCell - 12}, {}, Palette::kInset, 20.0f)->raycastTarget =
        false;
    Icon(obj, "Icon", "", {0.5f, 0.5f}, {kCell - 36, kCell - 36}, {}, eng::Color::White());
    return obj;
}

} // namespace

CharacterScene* CharacterScene::Find() {
    return eng::FindObjectOfType<CharacterScene>();
}

// Numbers 0 to 6 give the equipment places and higher ones the inventory. A missing manager, a
// negative number or one past the end of the list gives null, so callers must check the result.
GameObject* CharacterScene::Place(int place) const {
    return sm && place >= 0 && static_cast<std::size_t>(place) < sm->slots.size()
               ? sm->slots[static_cast<std::size_t>(place)].get()
               : nullptr;
}

void CharacterScene::Build(eng::Engine& engine, const ContentRegistry& tables) {
    // Runs before the build scope is opened, so the persistent objects are created outside the
    // scope that covers this scene's own objects.
    BootPersistentObjects(engine, tables);
    eng::Engine::BuildScope scope(engine);
    const Screen ui = Screens().Build("character");
    auto node = [&ui](const std::string& path) { return ui.Node("CharacterCanvas/" + path); };
    auto text = [&ui](const std::string& path) { return ui.Get<eng::Text>("CharacterCanvas/" + path); };
    ScreenFrame frame =
        ScreenFrame::Build("Character", "character_title", ui.Node("CharacterCanvas"), tables);
    CharacterScene& s = *GameObject::Create("CharacterScene")->AddComponent<CharacterScene>();
    // The frame's money system is kept first, as the stat, slot and rebirth parts below copy this
    // handle while they are being wired.
    s.ms = frame.ms;
    s.homeButton = frame.homeButton;
    const ForgeContent& forge = tables.forge();

    // The stats sheet.
    GameObject* sheetObj = GameObject::Create("CheckForStats");
    s.cfs = sheetObj->AddComponentWith<CheckForStats>([&](CheckForStats& c) {
        c.levelText = text("Equipment/Face/Level");
        for (std::size_t i = 0; i < CheckForStats::kLines; ++i)
            c.statsText[i] = text("Stats/Face/Line" + std::to_string(i) + "/Value");
    });

    // The manager must exist before either loop over the places, as both append to its list.
    GameObject* smObj = GameObject::Create("SlotsManager");
    s.sm = smObj->AddComponentWith<SlotsManager>([&](SlotsManager& m) { m.ms = s.ms; });

    ItemPanelParts parts = ItemPanels::Build(frame.popups);
    s.panels = parts.slotPanels;
    s.wornPanel = parts.wornPanel;
    s.wornSell = parts.wornSell;
    s.compareSell = parts.compareSell;

    // The seven equipment places around the figure, in Type order.
    for (int t = 0; t < kTypeCount; ++t) {
        // The type number picks the node, the entry in equip and, through the append below, the
        // index in the manager's list. Type 3, for example, uses Place3, equip[3] and slots[3].
        // Appending anything earlier or changing the order would shift the places that follow.
        const auto i = static_cast<std::size_t>(t);
        GameObject* obj = node("Equipment/Face/Place" + std::to_string(t));
        EquipSlot* eq = ItemPanels::EquipPlace(parts, obj, t, s.cfs, s.ms);
        obj->AddComponentWith<DragEquip>([&](DragEquip& d) { d.handler = frame.dragLayer; });
        s.equip[i] = eq;
        s.sm->slots.emplace_back(obj);
    }

    // The rebirth panel and shop, opened from the hero's card.
    s.rebirth = BuildRebirthPanel(s.equip, s.ms, frame.sc, tables.rebirth());
    s.rebirthButton = ui.Get<eng::Button>("CharacterCanvas/Equipment/Face/Rebirth");
    s.bonusesButton = ui.Get<eng::Button>("CharacterCanvas/Equipment/Face/Bonuses");
    const RebirthPanelParts& rebirth = s.rebirth;
    // Capturing the reference by name copies the parts it refers to, so the listener keeps its own
    // set of handles. The parts must therefore be complete before this line; later changes to
    // s.rebirth do not reach the listener.
    s.rebirthButton->onClick.AddListener([rebirth] {
        PlaySfx("Click");
        rebirth.OpenPanel();
    });
    s.bonusesButton->onClick.AddListener([rebirth] {
        PlaySfx("Click");
        rebirth.OpenShop();
    });

    // The achievements, from the stats card.
    s.achievements = BuildAchievementsPanel(frame.popups, tables.achievements());
    s.achievementsButton = ui.Get<eng::Button>("CharacterCanvas/Stats/Face/Achievements");
    const AchievementsPanelParts& achievements = s.achievements;
    // As with the rebirth buttons, the listener owns a copy of the panel's parts, taken at this
    // moment.
    s.achievementsButton->onClick.AddListener([achievements] {
        PlaySfx("Click");
        achievements.Open();
    });

    // The items waiting for a place.
    eng::Text* waiting = text("Waiting");
    waiting->gameObject()->AddComponentWith<WaitingItems>([&](WaitingItems& w) {
        w.text = waiting;
        for (int l = 0; l < 4; ++l)
            w.texts[static_cast<std::size_t>(l)] = Strings().Get("items_waiting", l);
    });
    s.waitingText = waiting;
    s.waiting = waiting->gameObject();

    // The inventory places: a scrolling grid, five to a row.
    GameObject* view = node("Places");
    GameObject* content = node("Places/Grid");
    eng::GridLayoutGroup* grid =
        UiKit::VerticalScrollGrid(view, content, {kCell, kCell}, {14, 14}, {12, 12, 14, 60}, 5);
    s.scroll = view->GetComponent<eng::ScrollRect>();
    view->AddComponentWith<DisableStatsInventory>([&](DisableStatsInventory& d) {
        d.gameDis = {parts.slotPanels.openTab, parts.slotPanels.openTab2, parts.wornPanel};
    });

    // These copies feed makeSlot, which the manager keeps after Build's locals are gone, so it
    // must not capture by reference. They are taken after the equipment loop because equipRefs
    // would otherwise hold empty handles.
    const eng::Ref<SlotsManager> smRef = s.sm;
    const eng::Ref<MoneySystem> msRef = s.ms;
    const std::array<eng::Ref<EquipSlot>, kTypeCount> equipRefs = s.equip;
    const ItemSlotPanels slotPanels = s.panels;
    const eng::Ref<GameObject> dragLayer = frame.dragLayer;
    const eng::Ref<GameObject> gridRef = content;
    const std::function<void()> closeItemPanel = parts.closeItemPanel;
    auto makeSlot = [smRef, msRef, equipRefs, slotPanels, dragLayer, gridRef, closeItemPanel](int place) {
        GameObject* obj = InventoryPlace(gridRef.get(), place);
        // Added after the frame and the icon, which makes the count the third child that the
        // place's layout expects.
        eng::Text* count = Label(obj, "Count", "", {1, 1}, {150, 50}, {-14, -8},
                                 {34, Palette::kText, eng::TextAnchor::LowerRight, true, false, true});
        ItemSlot* slot = obj->AddComponentWith<ItemSlot>([&](ItemSlot& it) {
            // The slot's own number must equal its index in the manager's list. The loop below
            // keeps the two equal by appending in rising order without gaps.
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
        // The handle is tested at the moment of the press, so a press with no slot behind it does
        // nothing.
        obj->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->ItemOnClick();
        });
        // A new place is handed back hidden, so whoever wants it seen has to activate it.
        obj->SetActive(false);
        return obj;
    };
    // The upper bound is exclusive: kPlaceObjects is 7 + 10 + 5 * 8 = 57, so the last place built
    // is 56. With seven equipment places ahead of them, that makes 50 inventory places.
    for (int place = ItemPlaces::kEquipPlaces; place < kPlaceObjects; ++place)
        s.sm->slots.emplace_back(makeSlot(place));
    // The manager gets the same builder, so a place it makes later is wired exactly like those
    // built here.
    s.sm->makeSlot = makeSlot;

    // Five more places for gold or an ad.
    GameObject* offer = node("MoreSlots");
    s.buyPlaces = node("MoreSlots/Buy");
    s.adPlaces = node("MoreSlots/Ad");
    // One component serves both offers. It needs the manager and the grid built above, and it
    // starts an advert through the frame's callback instead of knowing the advert service.
    s.moreSlots = offer->AddComponentWith<AdMoreSlots>([&](AdMoreSlots& a) {
        a.strCost = forge.slotPrices;
        a.costText = text("MoreSlots/Price/Cost");
        a.sm = s.sm;
        a.grid = grid;
        a.mm = &ScreenFrame::ShowRewardedAd;
    });
    // The ad offer steps aside for the gold one while gold bought places at most twice since the last ad.
    s.adPlaces->AddComponentWith<HideOnShow>([&](HideOnShow& h) {
        h.adms = s.moreSlots;
        h.moneyPanel = s.buyPlaces;
    });
    const eng::Ref<AdMoreSlots> moreRef = s.moreSlots;
    // The gold button goes to Buy and the advert button below to OnClick on the same component, so
    // swapping the two calls would swap the offers.
    s.buyPlaces->GetComponent<eng::Button>()->onClick.AddListener([moreRef] {
        if (moreRef) moreRef->Buy();
    });
    s.adPlaces->GetComponent<eng::Button>()->onClick.AddListener([moreRef] {
        if (moreRef) moreRef->OnClick();
    });

    // Ore of the player's material for an ad, with its cooldown ring.
    GameObject* ore = node("OreForAd");
    s.oreButton = ore;
    // Added before the ore offer, whose callback needs a handle to this timer.
    Timer* timer = ore->AddComponentWith<Timer>([&](Timer& t) {
        t.namer = "AdMaterialInCharacter";
        t.reloadTime = forge.adReloadTime;
        t.countdownWHenGameIsOff = true;
        t.img = ui.Get<eng::Image>("CharacterCanvas/OreForAd/Cooldown");
    });
    s.oreOffer = ore->AddComponentWith<AdMaterialInCharacter>([&](AdMaterialInCharacter& a) {
        // Levels, icons and ids are parallel lists, so each pass must push to all three. Pass m =
        // 2, for example, adds level 100, the shared ore icon and the id FirstOre + 2.
        for (int m = 0; m < kMaterialCount; ++m) {
            a.levels.push_back(50 * m);
            a.icons.push_back("ore");
            a.ids.push_back(ItemIds::FirstOre + m);
        }
        a.amount = forge.adAmount;
        a.image = ui.Get<eng::Image>("CharacterCanvas/OreForAd/Face/Icon");
        a.noSlots = parts.inventoryFull;
        a.buyEffect = parts.reward;
        const eng::Ref<Timer> timerRef(timer);
        // The offer restarts its cooldown through this callback and so needs no knowledge of the
        // timer's type; without a timer the call does nothing.
        a.timer = [timerRef] {
            if (timerRef) timerRef->SetTime();
        };
        a.mm = &ScreenFrame::ShowRewardedAd;
    });
    const eng::Ref<AdMaterialInCharacter> oreRef = s.oreOffer;
    ore->GetComponent<eng::Button>()->onClick.AddListener([oreRef] {
        if (oreRef) oreRef->PressButton();
    });
}
