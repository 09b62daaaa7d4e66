/*
 * Assembles the forge screen: the frame, the material dropdown, the confirmation panel with its
 * notices, and one recipe row per equipment type. A dropdown change calls the DropdownChecker,
 * which holds the recipe list of each material, and a click on a row calls OnItemPicked on its
 * CraftItemSlot. The build order matters: slots copy the pop-up references, the checker copies the
 * finished slots, and only then do the slots receive the checker.
 */
#include "scenes/ForgeScene.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/Screen.hpp"
#include "items/ForgeContent.hpp"
#include "platform/engine/Find.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;
using namespace UiKit;

namespace {

// Indexes are cast to Material, so each name must stand at the position of its enum value. The
// dropdown options and the checker's lists both follow this order. A surplus name fails to
// compile, but a missing one leaves a null pointer at the end.
constexpr std::array<const char*, kMaterialCount> kMaterialNames{
    "Copper",     "Tin",      "Iron",       "Lead",        "Silver",   "Gold",   "Platinum",
    "Tungsten",   "Crimtane", "Titanium",   "Fossil",      "Obsidian", "Cobalt", "Cryptolite",
    "Adamantite", "Mithril",  "Orichalcum", "Chlorophyte", "Pretos",   "Diamond"};

} // namespace

ForgeScene* ForgeScene::Find() {
    return eng::FindObjectOfType<ForgeScene>();
}

void ForgeScene::Build(eng::Engine& engine, const ContentRegistry& content) {
    BootPersistentObjects(engine, content);
    // Opened after the persistent objects are booted, so those are made outside it, and held until
    // Build returns so that the forge's own objects are made inside.
    eng::Engine::BuildScope scope(engine);
    const Screen ui = Screens().Build("forge");
    ScreenFrame frame = ScreenFrame::Build("Forge", "forge_title", ui.Node("ForgeCanvas"), content);
    ForgeScene& s = *GameObject::Create("ForgeScene")->AddComponent<ForgeScene>();
    s.homeButton = frame.homeButton;
    const ForgeContent& forge = content.forge();
    // Recipes point into the store's own catalogue, the one the item views measure ids against.
    const std::vector<InventoryItem>& catalogue = InventorySaver::Store().allItems;
    const std::string card = "ForgeCanvas/Forge/Face/";

    // The material list.
    GameObject* listObj = ui.Node(card + "Materials");
    s.dropdown = listObj->AddComponentWith<eng::Dropdown>([&](eng::Dropdown& d) {
        d.captionText = ui.Get<eng::Text>(card + "Materials/Caption");
        for (const char* m : kMaterialNames)
            d.options.push_back({m, ""});
        d.listColor = Palette::kCard;
    });

    // The confirmation panel, the two refusals and the crafted pop-up.
    const std::string panel = "ForgePopups/CraftPanel/Card/Face/";
    // Filled completely before the recipe loop, because each slot takes a copy. The copies refer
    // to the same widgets, so all rows share one confirmation panel.
    CraftPanel cp;
    cp.root = ui.Node("ForgePopups/CraftPanel");
    cp.itemImage = ui.Get<eng::Image>(panel + "Picture");
    cp.itemName = ui.Get<eng::Text>(panel + "Name");
    cp.itemLevel = ui.Get<eng::Text>(panel + "Level");
    for (std::size_t i = 0; i < ItemView::kStatLines; ++i)
        cp.itemStats[i] = ui.Get<eng::Text>(panel + "Stat" + std::to_string(i) + "/Value");
    cp.OreInv = ui.Get<eng::Image>(panel + "Ore/HeldIcon");
    cp.oreInvText = ui.Get<eng::Text>(panel + "Ore/Held");
    cp.OreBuy = ui.Get<eng::Image>(panel + "Ore/NeededIcon");
    cp.oreBuyText = ui.Get<eng::Text>(panel + "Ore/Needed");
    cp.buttonYes = ui.Get<eng::Button>(panel + "Craft");
    s.craftButton = cp.buttonYes;
    // Copied out of cp, which is local to Build, for the Close listener that runs later.
    const ItemView::StatTexts statRows = cp.itemStats;
    const eng::Ref<GameObject> panelRef = cp.root;
    ui.Get<eng::Button>(panel + "Close")->onClick.AddListener([panelRef, statRows] {
        if (panelRef) panelRef->SetActive(false);
        ItemView::HideStatLines(statRows);
    });
    s.craftPanel = cp.root;
    s.noOre = ui.Node("ForgePopups/NoOre");
    s.inventoryFull = ui.Node("ForgePopups/InventoryFull");
    s.crafted = ui.Node("ForgePopups/Crafted");
    ItemPanels::BindNotice(ui, "ForgePopups/NoOre");
    ItemPanels::BindNotice(ui, "ForgePopups/InventoryFull");
    ItemPanels::BindReward(ui, "ForgePopups/Crafted");

    // The recipes of the chosen material, one row per equipment type.
    GameObject* checkerObj = GameObject::Create("DropdownChecker");
    // t is at once the row number, the index into craftCost and, in the checker's lists, the Type.
    // The Recipe nodes of the layout must therefore follow the order of that enum.
    for (int t = 0; t < kTypeCount; ++t) {
        const std::string row = card + "Recipe" + std::to_string(t);
        GameObject* rowObj = ui.Node(row);
        CraftItemSlot* slot = rowObj->AddComponentWith<CraftItemSlot>([&](CraftItemSlot& c) {
            c.craftCost = forge.craftCost[static_cast<std::size_t>(t)];
            c.slotImage = ui.Get<eng::Image>(row + "/Picture");
            c.nameText = ui.Get<eng::Text>(row + "/Name");
            c.levelText = ui.Get<eng::Text>(row + "/Level");
            c.costText = ui.Get<eng::Text>(row + "/Cost");
            c.oreIcon = ui.Get<eng::Image>(row + "/Ore");
            c.craftPanel = cp;
            // Reads the pop-ups already stored in s, so their lookup has to stay above this loop.
            c.exepInvFull = s.inventoryFull;
            c.exepNoResurce = s.noOre;
            c.buyEffect = s.crafted;
            c.setAchieve = &ScreenFrame::SetAchieve;
        });
        const eng::Ref<CraftItemSlot> ref(slot);
        // The row object itself carries the Button, so the whole row is the click target.
        rowObj->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnItemPicked();
        });
        s.recipes.emplace_back(slot);
        s.recipeRows.emplace_back(rowObj);
    }
    s.materials = checkerObj->AddComponentWith<DropdownChecker>([&](DropdownChecker& d) {
        d.dropdown = s.dropdown;
        // Takes a copy, so a slot added to s.recipes after this point would be unknown to the
        // checker.
        d.craftItems = s.recipes;
        for (int m = 0; m < kMaterialCount; ++m) {
            SubList list;
            list.name = kMaterialNames[static_cast<std::size_t>(m)];
            for (int t = 0; t < kTypeCount; ++t) {
                const int id =
                    ForgeContent::RecipeItem(catalogue, static_cast<Material>(m), static_cast<Type>(t));
                // These pointers refer to elements of the store's allItems and hold only while
                // that vector is neither resized nor replaced. An id of 0 or less is stored as
                // null instead of being skipped, which keeps the list position equal to the type:
                // ids 12, 0, 14 give item 12, null, item 14.
                list.list.push_back(id > 0 ? &catalogue[static_cast<std::size_t>(id)] : nullptr);
            }
            d.oreSats.push_back(std::move(list));
        }
    });
    // Slots and checker refer to each other, so this link can be set only once the checker exists.
    for (const auto& r : s.recipes)
        r->drch = s.materials;
    const eng::Ref<DropdownChecker> checker = s.materials;
    // The index sent with the event is ignored, since the checker has its own reference to the
    // dropdown.
    s.dropdown->onValueChanged.AddListener([checker](int) {
        if (checker) checker->OnChanged();
    });
}
