/*
 * Builds the smallest scene in which the item tests can run, and gives them handles to look into
 * it. The constructor makes the store, the wallet and the level tables; a test then writes its
 * starting state through inv(), calls BuildScreen, and runs a frame so that the components start
 * on that state. One place number ties everything together: it indexes the saved items, the slot
 * list and the object names, with 0 to 6 for equipment and 7 upwards for the inventory. The saved
 * record and the slots on the screen are separate views, so a test can check that both changed.
 */
#pragma once
// A bare character screen on the headless engine: the save store with a small catalogue, the wallet,
// a recording audio manager, the stats sheet, seven equipment places and inventory places, each place
// a pressable square with its icon as second child, as the real screen builds them.

#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "items/DragEquip.hpp"
#include "items/DragItem.hpp"
#include "items/EquipSlot.hpp"
#include "items/ItemSlot.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progression/CheckForStats.hpp"
#include "tests/combat/SoundLog.hpp"

#include <string>
#include <vector>

namespace ids {
// The ids index the catalogue, so they must stay below ItemIds::Count. Sword150 breaks the pattern
// of the other weapons: its level is 1, yet its second stat is 150 against 90 for Weapon12.
inline constexpr int Helmet10 = 1, Helmet20 = 2, Weapon5 = 3, Weapon12 = 4, Ring = 5, Sword150 = 6;
inline constexpr int Ore = 81, Iron = 83, Potion = 101, Gem = 178;
} // namespace ids

class CharacterFixture {
  public:
    CharacterFixture() {
        eng::GameObject* store = eng::GameObject::Create("Store");
        inv_ = store->AddComponentWith<InventorySaver>([](InventorySaver& s) { s.allItems = Catalogue(); });
        eng::GameObject* ms = eng::GameObject::Create("MS");
        ms->tag = "MS";
        wallet = ms->AddComponent<MoneySystem>();
        eng::GameObject* gm = eng::GameObject::Create("GM");
        gm->tag = "GM";
        table = gm->AddComponent<GameManager>();
        // Each table repeats one value, so an expected number does not hinge on which entry is
        // read. The two crit tables have 30 entries, the other two 10.
        table->hpForLevel.assign(10, BigAmount(50));
        table->damageForLevel.assign(10, BigAmount(1000));
        table->critChanceForLevel.assign(30, 10);
        table->critMultForLevel.assign(30, 50);
    }

    static InventoryItem Gear(Type type, int level, const std::string& pay, ItemStats stats = {}) {
        InventoryItem it;
        it.icon = "gear";
        it.suit = true;
        it.type = type;
        it.level = level;
        it.pay = pay;
        it.stats = std::move(stats);
        it.Names = {"Ру", "Gear", "Ук", "हि"};
        return it;
    }
    static std::vector<InventoryItem> Catalogue() {
        // Entry 0 stays blank because a saved id of 0 marks a free place; the loop below starts at
        // 1 for that reason. The other entries get an icon, so even an id without its own line
        // here has something to show.
        std::vector<InventoryItem> items(ItemIds::Count);
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i].icon = "thing";
        items[ids::Helmet10] = Gear(Type::Helmet, 10, "100", {"30", "0", 0, 0, "2"});
        items[ids::Helmet20] = Gear(Type::Helmet, 20, "200", {"60", "0", 0, 0, "4"});
        items[ids::Weapon5] = Gear(Type::Weapon, 5, "50", {"0", "40", 0, 0, "0"});
        items[ids::Weapon12] = Gear(Type::Weapon, 12, "120", {"0", "90", 0, 0, "0"});
        items[ids::Ring] = Gear(Type::Ring, 1, "70", {"0", "0", 5, 20, "0"});
        items[ids::Sword150] = Gear(Type::Weapon, 1, "10", {"0", "150", 0, 0, "0"});
        items[ids::Ore].pay = "3";
        items[ids::Iron].pay = "5";
        items[ids::Potion].pay = "7";
        items[ids::Gem].pay = "2";
        // Gem is the one entry with this flag set, so its pay of 2 can be told apart from the pay
        // of the plain items.
        items[ids::Gem].diamond = true;
        return items;
    }

    InventorySaver& inv() { return *inv_; }
    std::vector<int> Places() const {
        std::vector<int> out;
        for (int p = 0; p < inv_->saveData.savedItems.Count(); ++p)
            out.push_back(inv_->saveData.savedItems[p]);
        return out;
    }
    // A record without a queue and a record with an empty queue both give an empty vector.
    std::vector<int> Cache() const {
        std::vector<int> out;
        if (const auto& c = inv_->saveData.cachedItems)
            for (int i = 0; i < c->Count(); ++i)
                out.push_back(c->At(i));
        return out;
    }
    // Every inventory place taken by one potion stack and wearables.
    void FillInventory(int firstId = ids::Helmet10) {
        // Starts at 7 to leave the equipment places alone. Place 7 gets the potion and the later
        // ones get firstId; pass an id the test does not look for, or filler and result look the
        // same.
        for (int p = 7; p < inv_->saveData.savedItems.Count(); ++p)
            inv_->AddItem(p == 7 ? ids::Potion : firstId, 1, p);
    }

    // The screen: call after the record is prepared; Start runs on the first frame.
    void BuildScreen(int placeObjects = 7 + 10 + 40) {
        eng::Engine::BuildScope scope(he.engine());
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::GameObject* sheet = eng::GameObject::Create("Sheet");
        // The lines come before CheckForStats, whose setup below copies the first seven of them.
        for (int i = 0; i < 7; ++i) {
            eng::Text* t = Add<eng::Text>(eng::GameObject::Create("Line" + std::to_string(i), sheet));
            lines.emplace_back(t);
        }
        cfs = sheet->AddComponentWith<CheckForStats>([&](CheckForStats& c) {
            for (std::size_t i = 0; i < 7; ++i)
                c.statsText[i] = lines[i];
        });
        handler = Node(canvas, "Handler", {0, 0}, {1, 1});
        eng::GameObject* smObj = eng::GameObject::Create("SlotsManager");
        sm = smObj->AddComponentWith<SlotsManager>([&](SlotsManager& m) { m.ms = wallet; });
        // Equipment places are built first, so equipSlots is complete when the first inventory
        // slot copies it. The default of 57 objects is 7 equipment and 50 inventory places.
        for (int p = 0; p < placeObjects; ++p) {
            const bool equip = p < 7;
            const float x =
                equip ? 100.0f * static_cast<float>(p) : 100.0f * static_cast<float>((p - 7) % 10);
            // The division is done on integers to get whole rows of ten. Place 23 is inventory
            // number 16, so it sits in column 6 of row 1, at x 600 and y 300.
            const float y = equip ? 0.0f : 200.0f + 100.0f * static_cast<float>((p - 7) / 10);
            eng::GameObject* obj = Node(canvas, "Place" + std::to_string(p), {x, y}, {90, 90});
            obj->AddComponent<eng::Image>()->raycastTarget = true;
            Node(obj, "Frame", {0, 0}, {90, 90});
            eng::GameObject* icon = Node(obj, "Icon", {5, 5}, {80, 80});
            // The icon lies over the square but takes no raycasts, so a press lands on the square
            // that carries the slot and drag components. The per-place sprite name shows which
            // empty picture belongs to which place.
            icon->AddComponent<eng::Image>("empty-" + std::to_string(p))->raycastTarget = false;
            if (equip) {
                EquipSlot* eq = obj->AddComponentWith<EquipSlot>([&](EquipSlot& e) {
                    e.index = p;
                    e.cfs = cfs;
                    e.ms = wallet;
                });
                obj->AddComponentWith<DragEquip>([&](DragEquip& d) { d.handler = handler; });
                equipSlots[static_cast<std::size_t>(p)] = eq;
            } else {
                // Added after Frame and Icon, so the icon keeps its position as second child.
                eng::Text* count = Add<eng::Text>(Node(obj, "Count", {0, 60}, {90, 30}));
                count->raycastTarget = false;
                obj->AddComponentWith<ItemSlot>([&](ItemSlot& s) {
                    s.index = p;
                    s.ms = wallet;
                    s.sm = sm;
                    s.countText = count;
                    s.panels = panels;
                    for (std::size_t t = 0; t < 7; ++t)
                        s.eqpSlots[t] = equipSlots[t];
                });
                obj->AddComponentWith<DragItem>([&](DragItem& d) { d.handler = handler; });
                // Inventory places start hidden, while equipment places stay active.
                obj->SetActive(false);
            }
            // Appended in place order, which is what lets PlaceObject use the place number as an
            // index.
            sm->slots.emplace_back(obj);
        }
    }
    // Panels shared by the inventory slots (set before BuildScreen).
    void MakePanels() {
        eng::GameObject* root = eng::GameObject::Create("Panels");
        auto text = [&](const char* name) { return Add<eng::Text>(eng::GameObject::Create(name, root)); };
        panels.openTab = eng::GameObject::Create("OpenTab", root);
        panels.openTab2 = eng::GameObject::Create("OpenTab2", root);
        panels.openTab->SetActive(false);
        panels.openTab2->SetActive(false);
        panels.countText1 = text("CountText1");
        panels.itemCost1 = text("ItemCost1");
        panels.sellCountText = text("SellCount");
        panels.itemCost = text("ItemCost");
        panels.pickBtn = eng::GameObject::Create("Pick", root)->AddComponent<eng::Button>();
        panels.sellPicked = eng::GameObject::Create("Sell", root)->AddComponent<eng::Button>();
        panels.countMinus = eng::GameObject::Create("Minus", root)->AddComponent<eng::Button>();
        panels.countPlus = eng::GameObject::Create("Plus", root)->AddComponent<eng::Button>();
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str() is still valid while the text object is created.
        for (std::size_t i = 0; i < ItemView::kStatLines; ++i)
            panels.stats[i] = text(("Stat" + std::to_string(i)).c_str());
    }

    // Needs BuildScreen first and an inventory place, 7 or above, because the result is
    // dereferenced without a null check. Equip takes 0 to 6 instead.
    ItemSlot& Slot(int place) { return *sm->ItemSlotAt(place); }
    EquipSlot& Equip(int place) { return *equipSlots[static_cast<std::size_t>(place)]; }
    eng::GameObject* PlaceObject(int place) { return sm->slots[static_cast<std::size_t>(place)].get(); }

    // Adds a RectTransform just when the object lacks one, so it works both on bare objects and on
    // those from Node, which already have theirs.
    template <class T> static T* Add(eng::GameObject* obj) {
        if (!obj->GetComponent<eng::RectTransform>()) obj->AddComponent<eng::RectTransform>();
        return obj->AddComponent<T>();
    }
    static eng::GameObject* Node(eng::GameObject* parent, const std::string& name, eng::Vec2 at,
                                 eng::Vec2 size) {
        eng::GameObject* obj = eng::GameObject::Create(name, parent);
        obj->AddComponent<eng::RectTransform>()->Place({0, 0}, size, at);
        return obj;
    }

    // Declared first, so the engine exists before the members below and is destroyed after them,
    // including the Ref handles to its objects.
    eng::HeadlessEngine he;
    InventorySaver* inv_ = nullptr;
    SoundLog sounds;
    // Another name for the log above; both read the same record.
    SoundLog* audio = &sounds;
    MoneySystem* wallet = nullptr;
    GameManager* table = nullptr;
    CheckForStats* cfs = nullptr;
    SlotsManager* sm = nullptr;
    eng::GameObject* handler = nullptr;
    std::vector<eng::Ref<eng::Text>> lines;
    std::array<eng::Ref<EquipSlot>, 7> equipSlots;
    ItemSlotPanels panels;
};
