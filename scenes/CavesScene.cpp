/*
 * Builds the caves screen, three tabbed pages for expeditions, pickaxes and chests, and ties their
 * controls to the components that do the work. Build loads the layout, fills in names, pictures,
 * times and prices from the content tables, and hands each component the nodes it drives. Taps
 * then go through small handlers to CaveTimeManager, PicAxeBuy, BuyChest or ChestRandom. The
 * popups are looked up first because several components copy their handles. The gold a cave pays
 * depends on the player's level and is written later, in Start.
 */
#include "scenes/CavesScene.hpp"

#include "combat/TableAt.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/KeyShower.hpp"
#include "frontend/Screen.hpp"
#include "idle/AchievementCave.hpp"
#include "idle/CaveContent.hpp"
#include "idle/CaveFirst.hpp"
#include "idle/IdleKeys.hpp"
#include "items/AchieveOpenChest.hpp"
#include "items/BuyChest.hpp"
#include "items/ChestArmor.hpp"
#include "items/ChestContent.hpp"
#include "items/ChestUniversal.hpp"
#include "items/ItemView.hpp"
#include "items/PickAxeContent.hpp"
#include "items/UnlockByKay.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progression/SkillPointShow.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;
using namespace UiKit;

namespace {

// Indexed by tier minus one, so PickAxeContent::kTiers must not exceed these five entries.
constexpr std::array<const char*, 5> kRoman{"I", "II", "III", "IV", "V"};

// "5 min", "2 h", "1 h 30 min"... in the stored language.
std::string Duration(int seconds, int lang) {
    // Leftover seconds are dropped: 5400 gives h = 1 and m = 30, so both parts appear, while 7200
    // gives only the hours. Below one hour the minutes are always written, so 45 seconds reads as
    // 0 minutes and the text is never empty.
    const int h = seconds / 3600, m = seconds % 3600 / 60;
    std::string out;
    if (h > 0) out = Strings().Format("cave_hours", lang, {std::to_string(h)});
    if (m > 0 || h == 0)
        out += (out.empty() ? "" : " ") + Strings().Format("cave_minutes", lang, {std::to_string(m)});
    return out;
}

// The tier whose pickaxe first opens cave i.
int TierFor(int cave) {
    // OpenCaves gives a count and caves are numbered from 0, so a tier that opens three caves
    // covers 0, 1 and 2. The search starts at the lowest tier and stops at the first that covers
    // the cave; if none does, the last tier is returned.
    for (int t = 1; t <= PickAxeContent::kTiers; ++t)
        if (cave < PicAxeManager::OpenCaves(t)) return t;
    return PickAxeContent::kTiers;
}

// Handlers stay on the button after Build has returned, so callers must capture Refs and values,
// never references to Build's locals.
void Bind(eng::Button* button, std::function<void()> fn) {
    button->onClick.AddListener(std::move(fn));
}

} // namespace

CavesScene* CavesScene::Find() {
    return eng::FindObjectOfType<CavesScene>();
}

void CavesScene::ShowPage(int page) {
    // A page's button cannot be pressed while that page is showing. Pages and tabs are walked with
    // one index, so the two lists must have the same length and order. A number outside the range
    // would hide every page and leave every tab enabled.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
        if (tabs[i]) tabs[i]->interactable = static_cast<int>(i) != page;
    }
}

void CavesScene::Start() {
    const GameManager* table = GameManager::instance;
    // Without the level table the gold texts keep the "0" that Build gave them.
    if (!table) return;
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    // A cave pays the table's entry for the stored level times its own multiplier: an entry of 200
    // with a multiplier of 3 shows 600, shortened by ValueToUI. It is worked out once, when the
    // scene starts.
    for (const auto& [text, mult] : caveGold)
        if (text)
            text->text =
                MoneySystem::ValueToUI((ListAt(table->expForLevel, level) * BigAmount(mult)).ToString());
}

void CavesScene::Build(eng::Engine& engine, const ContentRegistry& tables) {
    // Must come first: it creates the InventorySaver if there is none, and the language read below
    // comes from that store.
    BootPersistentObjects(engine, tables);
    eng::Engine::BuildScope scope(engine);
    const Screen ui = Screens().Build("caves");
    ScreenFrame frame = ScreenFrame::Build("Caves", "caves_title", ui.Node("CavesCanvas"), tables);
    CavesScene& s = *GameObject::Create("CavesScene")->AddComponent<CavesScene>();
    s.homeButton = frame.homeButton;
    const eng::Ref<CavesScene> self(&s);
    const int lang = InventorySaver::Store().GetInt(CoreKeys::Languague, 0);
    const std::string popups = "CavesPopups/";
    // The popup handles are set before any pickaxe or chest component is made, because those copy
    // them; a copy taken earlier would stay empty.
    s.inventoryFull = ui.Node(popups + "InventoryFull");
    ItemPanels::BindNotice(ui, popups + "InventoryFull");
    s.pickBought = ui.Node(popups + "PickBought");
    ItemPanels::BindReward(ui, popups + "PickBought");
    s.chestBought = ui.Node(popups + "ChestBought");
    ItemPanels::BindReward(ui, popups + "ChestBought");
    s.reveal = ui.Node(popups + "Reveal");
    ItemPanels::BindReward(ui, popups + "Reveal");
    GameObject::Create("CaveFirst")->AddComponentWith<CaveFirst>([&](CaveFirst& f) { f.ms = frame.ms; });

    // The tabs.
    const std::array<const char*, 3> tabNames{"CavesTab", "PickaxesTab", "ChestsTab"};
    const std::array<const char*, 3> pageNames{"CavesPage", "PickaxesPage", "ChestsPage"};
    // A page's number is its position in both name lists, so a new tab needs its entry at the same
    // place in each. The handler captures i by value and so keeps the number of its own tab.
    for (int i = 0; i < 3; ++i) {
        s.tabs[static_cast<std::size_t>(i)] =
            ui.Get<eng::Button>(std::string("CavesCanvas/") + tabNames[static_cast<std::size_t>(i)]);
        s.pages[static_cast<std::size_t>(i)] =
            ui.Node(std::string("CavesCanvas/") + pageNames[static_cast<std::size_t>(i)]);
        Bind(s.tabs[static_cast<std::size_t>(i)].get(), [self, i] {
            if (self) self->ShowPage(i);
        });
    }
    // Comes after the loop because ShowPage skips empty handles; called earlier, it would change
    // nothing.
    s.ShowPage(Expedition);

    // The expedition page.
    const std::string page = "CavesCanvas/CavesPage/Face/";
    GameObject* pageObj = ui.Node("CavesCanvas/CavesPage");
    ui.Node(page + "Hint")->AddComponentWith<UnlockByKay>([](UnlockByKay& u) { u.keyName = "AchieveHike"; });
    s.spellPoints = ui.Get<eng::Text>(page + "SpellPoints");
    SkillPointShow* spell = ui.Node(page + "SpellPoints")->AddComponent<SkillPointShow>();
    AchievementCave* hikes = GameObject::Create("AchievementCave")->AddComponent<AchievementCave>();
    s.abandonButton = ui.Get<eng::Button>(page + "Running/Abandon");
    s.claimButton = ui.Get<eng::Button>(page + "Result/Claim");
    s.adSkipButton = ui.Get<eng::Button>(page + "Running/AdSkip/Watch");
    s.adSkipLater = ui.Get<eng::Button>(page + "Running/AdSkip/Later");
    const CaveContent& content = tables.caves();
    // The prize nodes go in as diamonds, gold, spell points, whereas the cave rows below show gold
    // first. The two orders are separate and must not be mixed up.
    s.caves = pageObj->AddComponentWith<CaveTimeManager>([&](CaveTimeManager& m) {
        m.timeText = ui.Get<eng::Text>(page + "Running/Time");
        m.value = {ui.Node(page + "Result/Diamonds"), ui.Node(page + "Result/Gold"),
                   ui.Node(page + "Result/Magic")};
        m.actions = {ui.Node(page + "Result"), ui.Node(page + "Choice"), ui.Node(page + "Running")};
        m.stopButton = s.abandonButton;
        m.adStopPanel = ui.Node(page + "Running/AdSkip");
        m.ac = hikes;
        m.skillPoints = spell;
    });
    // Copied only now that s.caves is set, so every handler below holds the real manager.
    const eng::Ref<CaveTimeManager> mgr = s.caves;
    for (int i = 0; i < CaveContent::kCaves; ++i) {
        const CaveDef& cave = content.caves[static_cast<std::size_t>(i)];
        const std::string row = page + "Choice/Row" + std::to_string(i) + "/";
        eng::Image* picture = ui.Get<eng::Image>(row + "Open/Icon");
        picture->sprite = cave.icon;
        picture->color = cave.tint;
        ScreenLoader::Localize(ui.Get<eng::Text>(row + "Open/Name"), Strings(), cave.name);
        ui.Get<eng::Text>(row + "Open/Time")->text = Duration(cave.time, lang);
        // What the cave pays, side by side in the order gold, diamonds, spell points.
        float x = 180.0f;
        // Places one prize, or hides its icon and value when the cave does not pay it. Only a
        // shown prize moves x on, so no gap is left: with gold and spell points but no diamonds,
        // gold stands at 180 and spell points at 360. Each value begins 48 to the right of its
        // icon.
        auto pair = [&](const char* name, const std::optional<std::string>& value) {
            GameObject* iconObj = ui.Node(row + "Open/" + name + "Icon");
            GameObject* valueObj = ui.Node(row + "Open/" + name);
            iconObj->SetActive(value.has_value());
            valueObj->SetActive(value.has_value());
            if (!value) return;
            iconObj->GetComponent<eng::RectTransform>()->Place({0, 0}, {42, 42}, {x, 138});
            valueObj->GetComponent<eng::RectTransform>()->Place({0, 0}, {130, 54}, {x + 48, 132});
            ui.Get<eng::Text>(row + "Open/" + name)->text = *value;
            x += 180.0f;
        };
        // The "0" only makes the pair visible and gives it its place. The text is remembered
        // together with its multiplier in caveGold, from which Start writes the real amount.
        pair("Gold", cave.gold ? std::optional(std::string("0")) : std::nullopt);
        if (cave.gold) s.caveGold.emplace_back(ui.Get<eng::Text>(row + "Open/Gold"), *cave.gold);
        pair("Diamonds",
             cave.diamonds ? std::optional(MoneySystem::ValueToUI(*cave.diamonds)) : std::nullopt);
        pair("Magic", cave.magic ? std::optional(std::to_string(*cave.magic)) : std::nullopt);
        ui.Get<eng::Text>(row + "Closed/Needs")->text =
            Strings().Format("cave_needs", lang, {kRoman[static_cast<std::size_t>(TierFor(i) - 1)]});
        eng::Button* go = ui.Get<eng::Button>(row + "Open/Go");
        // Added in cave order, so a button's index in either list is the number of its cave.
        s.caves->caves.emplace_back(go);
        s.caveButtons.emplace_back(go);
        // Captures the whole definition by value, so a tap does not depend on the content table.
        // The prizes go to the manager before the countdown starts, and a prize the cave lacks is
        // not passed at all.
        Bind(go, [mgr, cave] {
            if (!mgr) return;
            if (cave.diamonds) mgr->DiamondsMult(*cave.diamonds);
            if (cave.gold) mgr->GoldMult(std::to_string(*cave.gold));
            if (cave.magic) mgr->MagicMult(*cave.magic);
            mgr->StartTimeCount(cave.time);
        });
    }
    Bind(s.abandonButton.get(), [mgr] {
        if (mgr) mgr->DeclineCave();
    });
    Bind(s.adSkipButton.get(), [mgr] {
        if (mgr) mgr->ShowAd();
    });
    const eng::Ref<GameObject> adPanel = ui.Node(page + "Running/AdSkip");
    // Putting the ad off only closes its panel; the expedition itself is not touched.
    Bind(s.adSkipLater.get(), [adPanel] {
        if (adPanel) adPanel->SetActive(false);
    });
    // The claim button passes its tap to the page, whose click claims while the result shows.
    const eng::Ref<eng::Button> pageButton = pageObj->GetComponent<eng::Button>();
    Bind(s.claimButton.get(), [pageButton] {
        if (pageButton) pageButton->onClick.Invoke();
    });

    // The pickaxe page.
    const std::string pick = "CavesCanvas/PickaxesPage/Face/";
    const PickAxeContent& tiers = tables.pickaxes();
    s.owned = ui.Get<eng::Text>(pick + "Owned");
    // The manager's lists are filled by position: hand, locks and interact by tier minus one,
    // caves and caveLocks by cave number. Both loops must therefore keep their ascending order.
    s.pickaxes = s.gameObject()->AddComponentWith<PicAxeManager>([&](PicAxeManager& m) {
        for (int t = 1; t <= PickAxeContent::kTiers; ++t) {
            const PickAxeTier& tier = tiers.tiers[static_cast<std::size_t>(t - 1)];
            eng::Image* hand = ui.Get<eng::Image>(pick + "Hero/Hand" + std::to_string(t));
            hand->sprite = tier.icon;
            hand->color = tier.tint;
            m.hand.emplace_back(hand->gameObject());
            const std::string offer = pick + "Offer" + std::to_string(t);
            m.locks.emplace_back(ui.Node(offer + "/Lock"));
            m.interact.emplace_back(ui.Get<eng::Button>(offer));
        }
        for (int i = 0; i < CaveContent::kCaves; ++i) {
            const std::string row = page + "Choice/Row" + std::to_string(i) + "/";
            m.caves.emplace_back(ui.Node(row + "Open"));
            m.caveLocks.emplace_back(ui.Node(row + "Closed"));
        }
        const eng::Ref<eng::Text> ownedText = s.owned;
        // Runs with the tier counted from 1, so tier 2 picks "II" and must never be 0 here. It
        // holds its own Ref to the text and tests it, because the manager keeps the function after
        // Build ends.
        m.recounted = [ownedText, lang](int tier) {
            if (!ownedText) return;
            ownedText->text =
                Strings().Format("pick_name", lang, {kRoman[static_cast<std::size_t>(tier - 1)]}) + "\n" +
                Strings().Format("pick_caves", lang, {std::to_string(PicAxeManager::OpenCaves(tier))});
        };
    });
    for (int t = 1; t <= PickAxeContent::kTiers; ++t) {
        const PickAxeTier& tier = tiers.tiers[static_cast<std::size_t>(t - 1)];
        const std::string offer = pick + "Offer" + std::to_string(t);
        GameObject* offerObj = ui.Node(offer);
        ui.Get<eng::Text>(offer + "/Name")->text =
            Strings().Format("pick_name", lang, {kRoman[static_cast<std::size_t>(t - 1)]});
        ui.Get<eng::Text>(offer + "/Caves")->text =
            Strings().Format("pick_caves", lang, {std::to_string(PicAxeManager::OpenCaves(t))});
        eng::Image* picture = ui.Get<eng::Image>(offer + "/Picture");
        picture->sprite = tier.icon;
        picture->color = tier.tint;
        // Needs s.pickaxes, so the manager has to be built before the offers. The tier's diamonds
        // flag decides the currency, and with it which coin picture the price shows.
        PicAxeBuy* buy = offerObj->AddComponentWith<PicAxeBuy>([&](PicAxeBuy& p) {
            p.index = t;
            p.upCost = tier.cost;
            p.diamonds = tier.diamonds;
            p.coin = tier.diamonds ? "cut-diamond" : "coins";
            p.coinCash = p.coin;
            p.buyButton = ui.Node(offer + "/Buy");
            p.btn = ui.Get<eng::Button>(offer + "/Buy");
            p.img = picture;
            p.coinIcon = ui.Get<eng::Image>(offer + "/Buy/Face/Coin");
            p.txt = ui.Get<eng::Text>(offer + "/Buy/Face/Price");
            p.buyEffect = s.pickBought;
            p.picture = tier.icon;
            p.pictureTint = tier.tint;
            p.manager = s.pickaxes;
        });
        const eng::Ref<PicAxeBuy> ref(buy);
        // A tap on the offer's card goes to OnClicked. The Buy button inside it is handed to
        // PicAxeBuy as btn and gets no handler here.
        Bind(ui.Get<eng::Button>(offer), [ref] {
            if (ref) ref->OnClicked();
        });
        s.pickaxeOffers.emplace_back(buy);
    }

    // The chest page.
    const std::string chestPage = "CavesCanvas/ChestsPage/Face/";
    GameObject* keysObj = ui.Node(chestPage + "Keys");
    keysObj->tag = "Keys";
    const eng::Ref<KeyShower> keys = keysObj->AddComponent<KeyShower>();
    s.keys = ui.Get<eng::Text>(chestPage + "Keys");
    // One counter is shared by all the chests, whichever kind they are.
    AchieveOpenChest* openings = GameObject::Create("AchieveOpenChest")->AddComponent<AchieveOpenChest>();
    const std::string offerPanel = chestPage + "Offer/";
    s.buyChestButton = ui.Get<eng::Button>(offerPanel + "Buy");
    const std::vector<ChestDef>& defs = tables.chests().chests;
    // Cards are looked up as Chest0 to Chest8, so a tenth definition and later ones are left out.
    for (std::size_t k = 0; k < defs.size() && k < 9; ++k) {
        const ChestDef& def = defs[k];
        const std::string card = chestPage + "Chest" + std::to_string(k);
        GameObject* cardObj = ui.Node(card);
        cardObj->tag = "Chest";
        eng::Image* picture = ui.Get<eng::Image>(card + "/Picture");
        // A chest whose id has no item definition keeps the picture and name that the layout gave
        // its card.
        if (const InventoryItem* item = ItemView::Definition(def.id)) {
            ItemView::ShowIcon(picture, *item);
            ui.Get<eng::Text>(card + "/Name")->text = ItemView::Name(*item);
        }
        // Only the count text belongs to the card. The lid, base, prize picture and prize name are
        // those of the single Reveal popup that all chests share, so each chest carries its own
        // top and bot pictures for it.
        ChestRandom* chest = cardObj->AddComponentWith<ChestRandom>([&](ChestRandom& c) {
            c.chestId = def.id;
            c.items = def.items;
            c.top = def.top;
            c.bot = def.bot;
            c.topImg = ui.Get<eng::Image>(popups + "Reveal/Lid");
            c.botImg = ui.Get<eng::Image>(popups + "Reveal/Base");
            c.count = ui.Get<eng::Text>(card + "/Count");
            c.effect = s.reveal;
            c.iconWin = ui.Get<eng::Image>(popups + "Reveal/Won");
            c.textWin = ui.Get<eng::Text>(popups + "Reveal/WonName");
        });
        // Each card gets exactly one of two components beside its ChestRandom: gear chests take
        // ChestArmor with the start, step and set size from the definition, and every other kind
        // takes ChestUniversal, which needs none of these.
        if (def.kind == ChestDef::Kind::Gear)
            cardObj->AddComponentWith<ChestArmor>([&](ChestArmor& a) {
                a.start = def.start;
                a.step = def.step;
                a.setItemCount = def.setItemCount;
                a.noSlotsExeption = s.inventoryFull;
                a.achive = openings;
            });
        else
            cardObj->AddComponentWith<ChestUniversal>([&](ChestUniversal& u) {
                u.noSlotsExeption = s.inventoryFull;
                u.achive = openings;
            });
        // Every card has its own BuyChest, but they all point at one offer panel and one Buy
        // button. The count text is the same one ChestRandom holds, so buying and opening concern
        // the same number on the card.
        BuyChest* offer = cardObj->AddComponentWith<BuyChest>([&](BuyChest& b) {
            b.id = def.id;
            b.cost = def.cost;
            b.maxItems = def.maxItems;
            b.countText = ui.Get<eng::Text>(card + "/Count");
            b.descriptionText = ui.Get<eng::Text>(offerPanel + "Description");
            b.costText = ui.Get<eng::Text>(offerPanel + "Price");
            b.buyIcon = ui.Get<eng::Image>(offerPanel + "KeyPrice");
            b.itemIcon = ui.Get<eng::Image>(offerPanel + "Picture");
            b.btn = s.buyChestButton;
            b.ownPicture = picture;
            b.buyEffect = s.chestBought;
            b.noSlotsExeption = s.inventoryFull;
        });
        const eng::Ref<BuyChest> offerRef(offer);
        // Tapping the card hands over to that chest's own BuyChest; opening a chest has a separate
        // button on the card.
        Bind(ui.Get<eng::Button>(card), [offerRef] {
            if (offerRef) offerRef->AddFunc();
        });
        const eng::Ref<ChestRandom> chestRef(chest);
        eng::Button* open = ui.Get<eng::Button>(card + "/Open");
        // The key counter is refreshed after the chest was used, so that keys won from it are
        // already in the store when they are counted.
        Bind(open, [chestRef, keys] {
            if (chestRef) chestRef->UseButton();
            if (keys) keys->KeyShow(); // a chest may hold keys
        });
        // The three lists grow together, so one index stands for the same chest in each of them.
        s.chests.emplace_back(chest);
        s.chestOffers.emplace_back(offer);
        s.chestOpen.emplace_back(open);
    }
}
