#include "scenes/ForgeScene.hpp"

#include "core/InventorySaver.hpp"
#include "items/ForgeContent.hpp"
#include "platform/engine/Find.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;
using namespace UiKit;

namespace {

constexpr std::array<const char*, kMaterialCount> kMaterialNames{
    "Copper",     "Tin",      "Iron",       "Lead",        "Silver",   "Gold",   "Platinum",
    "Tungsten",   "Crimtane", "Titanium",   "Fossil",      "Obsidian", "Cobalt", "Cryptolite",
    "Adamantite", "Mithril",  "Orichalcum", "Chlorophyte", "Pretos",   "Diamond"};

GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    return Node(parent, name, {0, 0}, {w, h}, {x, y});
}

TextStyle Style(int size, eng::Color color, eng::TextAnchor align = eng::TextAnchor::MiddleLeft,
                bool bold = false) {
    return {size, color, align, bold, true, false};
}

} // namespace

ForgeScene* ForgeScene::Find() {
    return eng::FindObjectOfType<ForgeScene>();
}

void ForgeScene::Build(eng::Engine& engine) {
    BootPersistentObjects(engine);
    eng::Engine::BuildScope scope(engine);
    ScreenFrame frame = ScreenFrame::Build("Forge", "forge_title");
    ForgeScene& s = *GameObject::Create("ForgeScene")->AddComponent<ForgeScene>();
    s.homeButton = frame.homeButton;
    const ForgeContent& forge = ForgeContent::Default();
    const std::vector<InventoryItem>* catalogue =
        InventorySaver::inv ? &InventorySaver::inv->allItems : nullptr;

    GameObject* card = Card(frame.canvas, "Forge", {0, 0}, {1040, 1740}, {20, 165});
    Icon(card, "Anvil", "anvil", {0, 0}, {96, 96}, {30, 22}, Palette::kGold);
    Caption(card, "MaterialCaption", "forge_material", {0, 0}, {240, 100}, {140, 20},
            Style(34, Palette::kTextDim));

    // The material list.
    GameObject* listObj = Box(card, "Materials", 390, 20, 610, 110);
    auto* listBack = listObj->AddComponent<eng::Image>();
    listBack->color = Palette::kInset;
    listBack->cornerRadius = 30.0f;
    eng::Text* shown = Label(listObj, "Caption", "", {0, 0}, {520, 110}, {30, 0},
                             Style(40, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    Icon(listObj, "Arrow", "upgrade", {1, 0.5f}, {56, 56}, {-24, 0}, Palette::kTextDim)
        ->gameObject()
        ->transform.rotationZ = 180.0f;
    s.dropdown = listObj->AddComponentWith<eng::Dropdown>([&](eng::Dropdown& d) {
        d.captionText = shown;
        for (const char* m : kMaterialNames)
            d.options.push_back({m, ""});
        d.listColor = Palette::kCard;
    });

    // Pop-ups: the confirmation panel, the two refusals and the crafted pop-up.
    GameObject* panelRoot = Fill(frame.popups, "CraftPanel");
    Shade(panelRoot);
    GameObject* panel = Card(panelRoot, "Card", {0.5f, 0.5f}, {980, 1240});
    panelRoot->SetActive(false);
    CraftPanel cp;
    cp.root = panelRoot;
    cp.itemImage = Icon(panel, "Picture", "", {0, 0}, {220, 220}, {40, 40}, eng::Color::White());
    cp.itemName = Label(panel, "Name", "", {0, 0}, {520, 100}, {290, 30},
                        Style(44, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    Caption(panel, "LevelCaption", "level", {0, 0}, {200, 60}, {290, 140}, Style(30, Palette::kTextDim));
    cp.itemLevel = Label(panel, "Level", "", {0, 0}, {200, 60}, {500, 140},
                         Style(34, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    static constexpr std::array<const char*, ItemView::kStatLines> kStatIcons{
        "hearts", "broadsword", "lightning-storm", "muscle-up", "shield"};
    static constexpr std::array<const char*, ItemView::kStatLines> kStatKeys{
        "stat_health", "stat_damage", "stat_crit_chance", "stat_crit_damage", "stat_defence"};
    for (std::size_t i = 0; i < ItemView::kStatLines; ++i) {
        GameObject* row = Box(panel, std::string("Stat") + std::to_string(i), 40,
                              290 + 76.0f * static_cast<float>(i), 892, 76);
        Icon(row, "Icon", kStatIcons[i], {0, 0.5f}, {62, 62}, {}, Palette::kGold);
        Caption(row, "Name", kStatKeys[i], {0, 0}, {400, 76}, {76, 0}, Style(30, Palette::kTextDim));
        cp.itemStats[i] = Label(row, "Value", "", {0, 0}, {400, 76}, {480, 0},
                                Style(34, Palette::kText, eng::TextAnchor::MiddleLeft, true));
        row->SetActive(false);
    }
    GameObject* ore = Box(panel, "Ore", 40, 700, 892, 260);
    ore->AddComponent<eng::Image>()->color = Palette::kInset;
    ore->GetComponent<eng::Image>()->cornerRadius = 30.0f;
    Caption(ore, "HeldCaption", "forge_ore_held", {0, 0}, {400, 60}, {30, 20},
            Style(30, Palette::kTextDim, eng::TextAnchor::MiddleCenter));
    Caption(ore, "NeededCaption", "forge_ore_needed", {0, 0}, {400, 60}, {462, 20},
            Style(30, Palette::kTextDim, eng::TextAnchor::MiddleCenter));
    cp.OreInv = Icon(ore, "HeldIcon", "ore", {0, 0}, {110, 110}, {70, 100}, eng::Color::White());
    cp.oreInvText = Label(ore, "Held", "", {0, 0}, {200, 110}, {190, 100},
                          Style(52, Palette::kText, eng::TextAnchor::MiddleLeft, true));
    cp.OreBuy = Icon(ore, "NeededIcon", "ore", {0, 0}, {110, 110}, {502, 100}, eng::Color::White());
    cp.oreBuyText = Label(ore, "Needed", "", {0, 0}, {200, 110}, {622, 100},
                          Style(52, Palette::kGold, eng::TextAnchor::MiddleLeft, true));
    ButtonParts craft = MakeButton(panel, "Craft", "forge_craft", "anvil", {0.5f, 1}, {560, 130}, {0, -50});
    cp.buttonYes = craft.button;
    s.craftButton = craft.button;
    ButtonParts close =
        MakeButton(panel, "Close", "", "cancel", {0, 0}, {90, 80}, {862, 20}, ButtonStyle::Quiet);
    const ItemView::StatTexts statRows = cp.itemStats;
    const eng::Ref<GameObject> panelRef = panelRoot;
    close.button->onClick.AddListener([panelRef, statRows] {
        if (panelRef) panelRef->SetActive(false);
        ItemView::HideStatLines(statRows);
    });
    s.craftPanel = panelRoot;
    s.noOre = ItemPanels::Notice(frame.popups, "NoOre", "forge_no_ore");
    s.inventoryFull = ItemPanels::Notice(frame.popups, "InventoryFull", "inventory_full");
    s.crafted = ItemPanels::Reward(frame.popups, "Crafted", "forge_crafted");

    // The recipes of the chosen material, one row per equipment type.
    GameObject* checkerObj = GameObject::Create("DropdownChecker");
    for (int t = 0; t < kTypeCount; ++t) {
        const float y = 160.0f + 222.0f * static_cast<float>(t);
        GameObject* row = Box(card, "Recipe" + std::to_string(t), 24, y, 984, 206);
        auto* back = row->AddComponent<eng::Image>();
        back->color = Palette::kInset;
        back->cornerRadius = 30.0f;
        row->AddComponent<eng::Button>();
        Rect(row, "Frame", {0, 0.5f}, {176, 176}, {15, 0}, Palette::kCard, 24)->raycastTarget = false;
        eng::Image* picture = Icon(row, "Picture", "", {0, 0.5f}, {150, 150}, {28, 0}, eng::Color::White());
        eng::Text* name = Label(row, "Name", "", {0, 0}, {520, 90}, {215, 18},
                                Style(38, Palette::kText, eng::TextAnchor::MiddleLeft, true));
        Caption(row, "LevelCaption", "level", {0, 0}, {170, 70}, {215, 116}, Style(28, Palette::kTextDim));
        eng::Text* level = Label(row, "Level", "", {0, 0}, {140, 70}, {390, 116},
                                 Style(32, Palette::kText, eng::TextAnchor::MiddleLeft, true));
        eng::Image* oreIcon = Icon(row, "Ore", "ore", {1, 0.5f}, {90, 90}, {-170, 0}, eng::Color::White());
        eng::Text* cost = Label(row, "Cost", "", {0, 0}, {160, 206}, {810, 0},
                                Style(40, Palette::kGold, eng::TextAnchor::MiddleCenter, true));
        CraftItemSlot* slot = row->AddComponentWith<CraftItemSlot>([&](CraftItemSlot& c) {
            c.craftCost = forge.craftCost[static_cast<std::size_t>(t)];
            c.slotImage = picture;
            c.nameText = name;
            c.levelText = level;
            c.costText = cost;
            c.oreIcon = oreIcon;
            c.craftPanel = cp;
            c.exepInvFull = s.inventoryFull;
            c.exepNoResurce = s.noOre;
            c.buyEffect = s.crafted;
            c.setAchieve = &ScreenFrame::SetAchieve;
        });
        const eng::Ref<CraftItemSlot> ref(slot);
        row->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnItemPicked();
        });
        s.recipes.emplace_back(slot);
        s.recipeRows.emplace_back(row);
    }
    s.materials = checkerObj->AddComponentWith<DropdownChecker>([&](DropdownChecker& d) {
        d.dropdown = s.dropdown;
        d.craftItems = s.recipes;
        for (int m = 0; m < kMaterialCount; ++m) {
            SubList list;
            list.name = kMaterialNames[static_cast<std::size_t>(m)];
            for (int t = 0; t < kTypeCount; ++t) {
                const int id = catalogue ? ForgeContent::RecipeItem(*catalogue, static_cast<Material>(m),
                                                                    static_cast<Type>(t))
                                         : 0;
                list.list.push_back(id > 0 ? &(*catalogue)[static_cast<std::size_t>(id)] : nullptr);
            }
            d.oreSats.push_back(std::move(list));
        }
    });
    for (const auto& r : s.recipes)
        r->drch = s.materials;
    const eng::Ref<DropdownChecker> checker = s.materials;
    s.dropdown->onValueChanged.AddListener([checker](int) {
        if (checker) checker->OnChanged();
    });
}
