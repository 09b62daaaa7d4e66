/*
 * Assembles the armory screen and links buying an item to wearing it. Build brings up the
 * persistent objects, lays out the screen, ties one equipment place per item type to a shared
 * stats component, and fills two rows of offers. A purchase leaves the item's place in
 * boughtPlace; the Wear button then runs WearBought, which uses that place and clears it.
 */
#include "scenes/ArmoryScene.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/Screen.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "platform/engine/Find.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>

using eng::GameObject;
using namespace UiKit;

ArmoryScene* ArmoryScene::Find() {
    return eng::FindObjectOfType<ArmoryScene>();
}

void ArmoryScene::WearBought() {
    // A boughtPlace of -1 means nothing is waiting to be worn, so the inventory is not looked up.
    const InventoryItem* def =
        boughtPlace >= 0 ? ItemView::Definition(ItemPlaces::Get(boughtPlace)) : nullptr;
    if (!ItemView::IsNone(def) && def->suit) {
        const auto type = static_cast<std::size_t>(def->type);
        // The item's type selects the equipment place. The cast to size_t turns a negative type
        // into a huge number, so this one bound check rejects it too.
        if (type < equip.size() && equip[type]) equip[type]->Wear(boughtPlace);
    }
    // Cleared even when nothing was worn, so a second tap cannot wear whatever occupies that place
    // later.
    boughtPlace = -1;
    if (panel.buyEffect) panel.buyEffect->SetActive();
}

void ArmoryScene::Build(eng::Engine& engine, const ContentRegistry& tables) {
    BootPersistentObjects(engine, tables);
    eng::Engine::BuildScope scope(engine);
    const Screen ui = Screens().Build("armory");
    ScreenFrame frame = ScreenFrame::Build("Armory", "armory_title", ui.Node("ArmoryCanvas"), tables);
    ArmoryScene& s = *GameObject::Create("ArmoryScene")->AddComponent<ArmoryScene>();
    s.ms = frame.ms;
    s.homeButton = frame.homeButton;
    const std::string gear = "ArmoryCanvas/Equipment/Face/";

    // The worn gear feeds the stats sheet, which publishes the sums the battle reads.
    s.cfs = GameObject::Create("CheckForStats")->AddComponentWith<CheckForStats>([&](CheckForStats& c) {
        c.levelText = ui.Get<eng::Text>(gear + "Level");
    });
    ItemPanelParts parts = ItemPanels::Build(frame.popups);
    // The first kTypeCount places hold the worn gear, one per type, so t serves as both the place
    // number and the item type.
    for (int t = 0; t < kTypeCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        EquipSlot* eq =
            ItemPanels::EquipPlace(parts, ui.Node(gear + "Place" + std::to_string(t)), t, s.cfs, s.ms);
        eq->item = ItemView::Definition(ItemPlaces::Get(t));
        eq->OnItemChanged();
        s.equip[i] = eq;
    }

    s.panel = ShopOffers::BuildPanel(ui, "ArmoryCanvas/Detail", "ArmoryPopups", s.ms);
    s.panel.noSlots = parts.inventoryFull;
    GameObject* wear = ui.Node("ArmoryPopups/Bought/Wear");
    s.wearButton = wear;
    // s is a reference local to Build, so the listeners carry their own Ref and test it before
    // touching the scene.
    const eng::Ref<ArmoryScene> self(&s);
    wear->GetComponent<eng::Button>()->onClick.AddListener([self] {
        if (self) self->WearBought();
    });

    // The gear of the player's material and of the next one, priced by level.
    const ShopContent& content = tables.shop();
    const std::vector<InventoryItem>* catalogue =
        InventorySaver::Exists() ? &InventorySaver::Store().allItems : nullptr;
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    const Material mine = catalogue ? ShopContent::GearMaterial(*catalogue, level) : Material::Copper;
    // Clamped to the last material: when mine is already kMaterialCount - 1, nextMaterial equals
    // mine, and the loop below recognises the end by that equality and hides the second row.
    const auto nextMaterial = static_cast<Material>(std::min(static_cast<int>(mine) + 1, kMaterialCount - 1));
    for (int row = 0; row < 2; ++row) {
        const Material m = row == 0 ? mine : nextMaterial;
        // Without a catalogue every id is 0, and an id of 0 hides its card, so the screen still
        // builds but shows no offers.
        const std::array<int, kTypeCount> ids =
            catalogue ? ShopContent::GearOf(*catalogue, m) : std::array<int, kTypeCount>{};
        const bool last = row == 1 && m == mine; // the last material has no next one
        for (int t = 0; t < kTypeCount; ++t) {
            const auto i = static_cast<std::size_t>(t);
            const std::string card = std::string("ArmoryCanvas/Offers/Face/") + (row == 0 ? "Now" : "Next") +
                                     "/Offer" + std::to_string(t);
            if (ids[i] == 0 || last) {
                ui.Node(card)->SetActive(false);
                continue;
            }
            // The id is used directly as an index into the catalogue. The pointer cannot be null
            // here, because without a catalogue the ids are 0 and the loop has already moved on.
            const InventoryItem& def = (*catalogue)[static_cast<std::size_t>(ids[i])];
            const ShopOffer offer{ids[i], "0",     row == 0 ? content.gearMult : content.nextGearMult,
                                  false,  INT_MAX, row == 0 ? 0 : def.level,
                                  {},     0};
            Item* item = ShopOffers::Bind(ui, card, offer, s.panel);
            // Only the place is remembered at purchase; wearing waits for the Wear button. A
            // further purchase before that replaces the remembered place, so the button acts on
            // the latest one.
            item->bought.AddListener([self](int place) {
                if (self) self->boughtPlace = place;
            });
            (row == 0 ? s.now : s.next)[i] = item;
        }
    }
}
