// The real start scene, played headless with taps routed as a finger's would be.

#include "scenes/StartScene.hpp"
#include "combat/EnemySpawner.hpp"
#include "frontend/MenuManager.hpp"
#include "frontend/MenuSlide.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/Time.hpp"
#include "world/WorldKeys.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/BackKey.hpp"
#include "frontend/FirstEnterManager.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/LanguagueSet.hpp"
#include "frontend/Localization.hpp"
#include "frontend/SettingsSet.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/TestInput.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/SettingsPanel.hpp"
#include "services/OpenUrl.hpp"
#include "services/OpenUrlForDiamonds.hpp"
#include "tests/scenes/LayoutCheck.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
namespace N = StartSceneNames;
using eng::TestInput;

namespace {

class StartSceneTest : public ::testing::Test {
  protected:
    StartSceneTest() {
        dir_ = fs::temp_directory_path() /
               ("tf-start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~StartSceneTest() override {
        Quit();
        fs::remove_all(dir_);
        fs::remove_all(dir_.string() + "-cloud");
    }

    // A launch of the game over the test's data folder, past the start scene's fade-in.
    void Launch() {
        Quit();
        boot_ = std::make_unique<GameBoot>(dir_);
        world_ = std::make_unique<eng::HeadlessEngine>();
        RegisterGameScenes(world_->scenes());
        world_->scenes().LoadSceneNow(0);
        world_->RunFor(1.1);
    }
    void Quit() {
        if (world_) world_->engine().SendApplicationQuit(); // the quit save
        world_.reset();
        boot_.reset();
    }

    eng::GameObject* Find(const std::string& name) const { return world_->engine().FindByName(name); }
    bool Shown(const std::string& name) const {
        const eng::GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }
    // Taps an object that must be on screen and be what the finger lands on (or inside it).
    void Tap(const std::string& name) {
        eng::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name << " is not on screen";
        eng::GameObject* hit = TestInput::Tap(go);
        for (eng::GameObject* p = hit; p != go; p = p->parent())
            ASSERT_NE(p, nullptr) << "the tap on " << name << " landed on " << (hit ? hit->name : "nothing");
        world_->RunFor(0.3);
    }
    static const eng::GameObject* Child(const eng::GameObject* go, const std::string& name) {
        if (go->name == name) return go;
        for (std::size_t i = 0; i < go->childCount(); ++i)
            if (const eng::GameObject* hit = Child(go->GetChild(i), name)) return hit;
        return nullptr;
    }
    std::string TextOf(const std::string& panel, const std::string& child) {
        const eng::GameObject* p = Find(panel);
        const eng::GameObject* c = p ? Child(p, child) : nullptr;
        const eng::Text* t = c ? c->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : std::string{};
    }
    int Scene() const { return world_->scenes().ActiveSceneIndex(); }

    fs::path dir_;
    std::unique_ptr<GameBoot> boot_;
    std::unique_ptr<eng::HeadlessEngine> world_;
};

TEST_F(StartSceneTest, FirstLaunchAsksThreeQuestionsThenPlaysIntoTheBattle) {
    Launch();
    EXPECT_TRUE(Shown(N::kPicker));
    EXPECT_FALSE(Shown(N::kTerms));
    EXPECT_EQ(TextOf(N::kPicker, "Title"), "Выберите язык\nChoose your language\nОберіть мову\nअपनी भाषा चुनें")
        << "asked in every language before one is chosen";

    Tap(std::string(N::kLanguagePrefix) + "1"); // English
    world_->RunFor(0.5);
    Tap(N::kConfirm);
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Languague, -1), 1);
    EXPECT_FALSE(Shown(N::kPicker));
    ASSERT_TRUE(Shown(N::kTerms));
    EXPECT_EQ(TextOf(N::kTerms, "Title"), "Terms of use") << "the panels follow the new language at once";

    Tap(N::kAccept);
    ASSERT_TRUE(Shown(N::kGdpr));
    Tap(N::kDecline);
    EXPECT_FALSE(Shown(N::kFirstLaunch));
    EXPECT_TRUE(InventorySaver::inv->HasKey(FrontendKeys::GdprCompliance));

    Tap(N::kPlay);
    ASSERT_TRUE(Shown(N::kGuide)) << "a new player is asked about the tutorial";
    Tap(N::kGuideNo);
    world_->RunFor(0.6);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(InventorySaver::inv->GetInt(CombatKeys::Guide, 0), 19);
    EXPECT_EQ(InventorySaver::inv->GetInt(FrontendKeys::FirstForge, 0), 1);

    // The next launch asks nothing and plays straight in.
    Launch();
    EXPECT_FALSE(Shown(N::kFirstLaunch));
    Tap(N::kPlay);
    EXPECT_FALSE(Shown(N::kGuide));
    world_->RunFor(0.6);
    EXPECT_EQ(Scene(), 1);
}

// Each question as the player meets it, and the title under them: no caption lies under a button.
TEST_F(StartSceneTest, NoWidgetOfAQuestionLiesOverAnother) {
    Launch();
    auto expectClear = [&](const std::string& root) {
        eng::GameObject* obj = Find(root);
        ASSERT_NE(obj, nullptr) << root;
        for (const std::string& overlap : layout_check::Overlaps(obj))
            ADD_FAILURE() << overlap;
    };
    world_->RunFor(0.5); // the picker has faded in
    expectClear(N::kPicker);
    Tap(N::kConfirm);
    expectClear(N::kTerms);
    Tap(N::kAccept);
    expectClear(N::kGdpr);
    Tap(N::kAgree);
    expectClear("MenuCanvas");
    Tap(N::kPlay);
    ASSERT_TRUE(Shown(N::kGuide));
    expectClear(N::kGuide);
}

// The picker on a new install: the four languages in their order, every name in view whichever is chosen,
// and the game's own default (Russian, the first name) whatever language the machine speaks.
TEST_F(StartSceneTest, ThePickerShowsAllFourLanguagesAndStartsOnTheDefault) {
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Launch();
    world_->RunFor(0.5);
    unsetenv("LC_ALL");
    const eng::GameObject* list = Child(Find(N::kPicker), "List");
    ASSERT_NE(list, nullptr);
    const eng::UiRect view = eng::UiSystem::WorldRect(list);
    const LanguagueSet* set = Find(N::kPicker)->GetComponentInChildren<LanguagueSet>();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->selectedLang, 0) << "the default language is the first entry";
    EXPECT_EQ(TextOf(N::kConfirm, "Caption"), "Подтвердить · Confirm\nПідтвердити · पुष्टि करें");

    const char* names[] = {"Русский", "English", "Українська", "हिन्दी"};
    for (int chosen : {0, 3, 1, 2}) {
        Tap(std::string(N::kLanguagePrefix) + std::to_string(chosen));
        world_->RunFor(1.0); // the chosen name has grown, the others shrunk
        EXPECT_EQ(set->selectedLang, chosen);
        for (int i = 0; i < 4; ++i) {
            const std::string entry = std::string(N::kLanguagePrefix) + std::to_string(i);
            EXPECT_EQ(TextOf(entry, "Name"), names[i]);
            const eng::UiRect r = eng::UiSystem::WorldRect(Find(entry));
            EXPECT_TRUE(r.x >= view.x && r.x + r.w <= view.x + view.w && r.y >= view.y &&
                        r.y + r.h <= view.y + view.h)
                << entry << " is not wholly in view with " << chosen << " chosen";
        }
        for (int i = 0; i + 1 < 4; ++i) {
            const eng::UiRect a =
                eng::UiSystem::WorldRect(Find(std::string(N::kLanguagePrefix) + std::to_string(i)));
            const eng::UiRect b =
                eng::UiSystem::WorldRect(Find(std::string(N::kLanguagePrefix) + std::to_string(i + 1)));
            EXPECT_LE(a.x + a.w, b.x) << "names " << i << " and " << i + 1 << " touch";
        }
    }
    Tap(N::kConfirm);
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Languague, -1), 2);
}

// A drag along the names moves the choice with the finger and settles on a name; never past the ends.
TEST_F(StartSceneTest, ADragAlongTheNamesMovesTheChoiceWithTheFinger) {
    Launch();
    world_->RunFor(0.5);
    const eng::GameObject* list = Child(Find(N::kPicker), "List");
    ASSERT_NE(list, nullptr);
    const LanguagueSet* set = Find(N::kPicker)->GetComponentInChildren<LanguagueSet>();
    ASSERT_NE(set, nullptr);
    const eng::Vec2 middle = TestInput::Center(list);
    struct Case {
        float dx;
        int expected;
    };
    for (const Case c : {Case{250.0f, 1}, Case{2000.0f, 3}, Case{-1500.0f, 0}, Case{470.0f, 2}}) {
        TestInput::DragAt(middle, {middle.x + c.dx, middle.y}, 12, &world_->engine());
        world_->RunFor(0.2);
        EXPECT_EQ(set->selectedLang, c.expected) << "drag by " << c.dx;
        EXPECT_NEAR(set->content->anchoredPosition().x, set->langPos[static_cast<std::size_t>(c.expected)].x,
                    1.0f)
            << "settled on a name";
    }
    Tap(N::kConfirm);
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Languague, -1), 2);
}

// The title says "tap to start": a tap anywhere on its artwork does what the play button does.
TEST_F(StartSceneTest, ATapOnTheTitleArtworkStarts) {
    Launch();
    Tap(N::kConfirm);
    Tap(N::kAccept);
    Tap(N::kAgree);
    for (const char* part : {"Emblem", "Tagline", "Halo"}) {
        const eng::GameObject* go = Child(Find(N::kTitleArt), part);
        ASSERT_NE(go, nullptr) << part;
        eng::GameObject* hit = TestInput::TapAt(TestInput::Center(go));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, N::kTitleArt) << part;
        world_->RunFor(0.3);
        EXPECT_TRUE(Shown(N::kGuide)) << "a new player is asked about the tutorial";
        Find(N::kGuide)->SetActive(false);
    }
    InventorySaver::inv->SetInt(CombatKeys::Guide, 19);
    TestInput::TapAt(TestInput::Center(Find("Emblem")));
    world_->RunFor(0.7);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(StartSceneTest, ALaunchAfterTheTermsShowsTheConsentQuestionDirectly) {
    Launch();
    Tap(N::kConfirm); // keeps the default language
    Tap(N::kAccept);
    ASSERT_TRUE(Shown(N::kGdpr));
    Launch(); // left before answering
    EXPECT_FALSE(Shown(N::kPicker));
    EXPECT_FALSE(Shown(N::kTerms));
    EXPECT_TRUE(Shown(N::kGdpr));
    Tap(N::kAgree);
    EXPECT_TRUE(InventorySaver::inv->GetBool(FrontendKeys::GdprCompliance, false));
    EXPECT_FALSE(Shown(N::kFirstLaunch));
}

TEST_F(StartSceneTest, TheFirstLaunchPanelsTakeEveryTapMeantForTheTitle) {
    Launch();
    eng::GameObject* play = Find(N::kPlay);
    ASSERT_NE(play, nullptr);
    TestInput::Tap(play);
    world_->RunFor(0.3);
    EXPECT_FALSE(Shown(N::kGuide));
    EXPECT_EQ(Scene(), 0);
}

TEST(MenuScenes, TutorialStepPicksTheSceneAndMissingScenesLeadToTheBattle) {
    eng::HeadlessEngine world;
    for (int i : {0, 1, 2, 3, 5, 7, 8, 9, 10})
        world.scenes().RegisterScene(i, [](eng::Engine&) {});
    const std::pair<int, int> cases[] = {{0, 3},  {1, 10}, {2, 9},  {6, 1},  {7, 5},  {9, 2},
                                         {14, 7}, {18, 8}, {19, 1}, {-1, 1}, {500, 1}};
    for (auto [guide, scene] : cases)
        EXPECT_EQ(MenuManager::SceneForGuide(guide), scene) << "guide " << guide;

    eng::HeadlessEngine bare; // only the start and battle scenes
    bare.scenes().RegisterScene(0, [](eng::Engine&) {});
    bare.scenes().RegisterScene(1, [](eng::Engine&) {});
    EXPECT_EQ(MenuManager::SceneForGuide(0), 1);
    EXPECT_EQ(MenuManager::SceneForGuide(14), 1);
}

} // namespace

namespace {

TEST_F(StartSceneTest, TheTitleScreenCarriesItsSoundTheSummaryAndTheSettingsInReach) {
    Launch();
    Tap(std::string(N::kLanguagePrefix) + "1");
    world_->RunFor(0.5);
    Tap(N::kConfirm);
    Tap(N::kAccept);
    Tap(N::kDecline);
    ASSERT_FALSE(Shown(N::kFirstLaunch));

    eng::GameObject* am = eng::FindWithTag("AM");
    ASSERT_NE(am, nullptr) << "no audio manager: no theme and no clicks";
    EXPECT_NE(am->GetComponent<AudioManager>(), nullptr);
    EXPECT_NE(world_->engine().FindObjectOfType<StoreAutoSave>(), nullptr);
    EXPECT_TRUE(Shown("Summary"));
    EXPECT_NE(world_->engine().FindObjectOfType<CurrencyViewer>(), nullptr);

    // The settings are a tab of the menu, reached like the others once the input lock is over.
    world_->RunFor(2.0);
    Tap("SettingsTab");
    world_->RunFor(2.2);
    auto* menu = world_->engine().FindObjectOfType<MenuManager>();
    ASSERT_EQ(menu->index, N::kSettingsTab);
    EXPECT_EQ(TextOf(N::kPlate, "Text"), "Settings");
    auto* settings = world_->engine().FindObjectOfType<SettingsSet>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(InventorySaver::inv->GetFloat(FrontendKeys::Music, 0), AudioManager::kDefaultVolume)
        << "a fresh install stores the default volumes";
    // The finger sets the volume where it lands on the track.
    TestInput::Tap(settings->musicS->gameObject());
    EXPECT_NEAR(InventorySaver::inv->GetFloat(FrontendKeys::Music, 0), 0.5f, 0.01f);
    Tap("Defaults");
    EXPECT_FLOAT_EQ(InventorySaver::inv->GetFloat(FrontendKeys::Music, 0), AudioManager::kDefaultVolume);

    // The language changes from here as well, every caption at once, the plate's too, and the button of
    // the language in use is marked.
    const auto chosen = [&] {
        std::vector<int> marked;
        for (int i = 0; i < Localization::kLanguages; ++i)
            if (const eng::GameObject* mark =
                    eng::FindChild(Find("SetLanguage" + std::to_string(i)), "Chosen");
                mark && mark->activeInHierarchy())
                marked.push_back(i);
        return marked;
    };
    EXPECT_EQ(chosen(), std::vector<int>{Localization::CurrentLanguage()});
    Tap("SetLanguage2");
    EXPECT_EQ(chosen(), std::vector<int>{2});
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Languague, -1), 2);
    EXPECT_EQ(TextOf("SettingsTab", "Caption"), "Налаштування");
    EXPECT_EQ(TextOf(N::kPlate, "Text"), "Налаштування");

    // The two plain pages are link buttons of their own.
    for (const char* page : {"Terms", "Privacy"}) {
        const OpenUrl* link = Find(page) ? Find(page)->GetComponent<OpenUrl>() : nullptr;
        ASSERT_NE(link, nullptr) << page;
        EXPECT_EQ(link->url.rfind("https://", 0), 0u) << page;
    }
    // A social page pays its diamonds once, through the allow-list.
    const std::size_t links = world_->engine().FindObjectsOfType<OpenUrlForDiamonds>().size();
    EXPECT_EQ(links, 5u);
    const std::string before = InventorySaver::inv->GetString(CoreKeys::Diamonds, "0");
    Tap("Link0");
    EXPECT_NE(InventorySaver::inv->GetString(CoreKeys::Diamonds, "0"), before);

    // Erasing asks first; "No" keeps everything.
    Tap("Erase");
    ASSERT_TRUE(Shown(SettingsPanelNames::kEraseQuestion));
    Tap("No");
    EXPECT_FALSE(Shown(SettingsPanelNames::kEraseQuestion));
    EXPECT_TRUE(InventorySaver::inv->HasKey(FrontendKeys::GdprCompliance));

    // Back closes what is on top first: the question, then the tab; then there is nothing to go back to.
    Tap("Erase");
    ASSERT_TRUE(BackKey::Press());
    world_->RunFor(0.3);
    EXPECT_FALSE(Shown(SettingsPanelNames::kEraseQuestion));
    EXPECT_EQ(menu->index, N::kSettingsTab) << "the tab under the question stays";
    ASSERT_TRUE(BackKey::Press());
    world_->RunFor(2.0);
    EXPECT_EQ(menu->index, 0);
    EXPECT_FALSE(BackKey::Press()) << "the title with nothing open: back leaves the game";
    EXPECT_EQ(Scene(), 0);
}

} // namespace

namespace {

class MenuTest : public StartSceneTest {
  protected:
    // A launch of a player who answered the first-launch questions before: the menu, nothing over it.
    void LaunchAnswered() {
        Launch();
        InventorySaver::inv->SetInt(CoreKeys::Languague, 1);
        InventorySaver::inv->SetBool(FrontendKeys::TermsOfUse, true);
        InventorySaver::inv->SetBool(FrontendKeys::GdprCompliance, true);
        Launch();
        ASSERT_FALSE(Shown(N::kFirstLaunch));
    }
    MenuManager& menu() const { return *world_->engine().FindObjectOfType<MenuManager>(); }
    const MenuSlide& SlideOf(const std::string& name) const {
        const eng::GameObject* go = Find(name);
        if (!go || !go->GetComponent<MenuSlide>()) throw std::runtime_error(name + " does not slide");
        return *go->GetComponent<MenuSlide>();
    }
    bool Open(const std::string& name) const { return SlideOf(name).open(); }
    bool Closed(const std::string& name) const { return SlideOf(name).shown() == 0.0f; }
    // The main page: title art, play, places and tabs.
    bool IdlePage(bool open) const {
        for (const char* part : {N::kTitleArt, N::kPlay, N::kPlaces, N::kTabs})
            if (open ? !Open(part) : !Closed(part)) return false;
        return true;
    }
};

// The tabs take no press for the first 3 s of game time; then each opens its panel under the plate with
// its name, and back brings the main page again. The open panel is what the finger reaches.
TEST_F(MenuTest, EveryTabOpensItsPanelAfterTheInputLockAndBackReturns) {
    LaunchAnswered();
    ASSERT_TRUE(IdlePage(true));
    Tap("MapsTab"); // 1.4 s after the start
    EXPECT_EQ(menu().index, 0) << "a tab pressed during the input lock";
    world_->RunFor(2.0);
    ASSERT_FALSE(menu().delay);

    for (std::size_t i = 0; i < N::kTabNames.size(); ++i) {
        const std::string tab = std::string(N::kTabNames[i]) + "Tab";
        const std::string panel = std::string(N::kTabNames[i]) + "Panel";
        SCOPED_TRACE(tab);
        // A tab whose feature is not in the game is not shown (the maps always are).
        if (i + 1 != N::kMapsTab && !Shown(tab)) continue;
        const std::string caption = TextOf(tab, "Caption");
        Tap(tab);
        EXPECT_EQ(menu().index, static_cast<int>(i) + 1);
        world_->RunFor(1.0);
        EXPECT_TRUE(IdlePage(false));
        EXPECT_TRUE(Closed(panel)) << "the panel waits for the main page to leave";
        menu().OnButtonClick(); // locked while the tab opens: nothing happens
        world_->RunFor(1.5);
        EXPECT_TRUE(Open(panel));
        EXPECT_TRUE(Open(N::kPlate));
        EXPECT_TRUE(Open(N::kBack));
        EXPECT_EQ(TextOf(N::kPlate, "Text"), caption);
        EXPECT_FALSE(menu().delay);
        // Where the play button stood, the finger meets the panel, not the hidden button.
        eng::GameObject* hit = TestInput::Tap(Find(N::kPlay));
        EXPECT_FALSE(hit && layout_check::IsAncestor(Find(N::kPlay), hit)) << "hit " << hit->name;
        for (const std::string& o : layout_check::Overlaps(Find("MenuCanvas")))
            ADD_FAILURE() << o;

        Tap(N::kBack);
        world_->RunFor(2.0);
        EXPECT_EQ(menu().index, 0);
        EXPECT_TRUE(IdlePage(true));
        EXPECT_TRUE(Closed(panel));
        EXPECT_TRUE(Closed(N::kPlate));
    }
    EXPECT_EQ(Scene(), 0);
}

// Game time is what the lock counts: frozen, the menu keeps it; running again, it lets go.
TEST_F(MenuTest, TheInputLockCountsGameTime) {
    LaunchAnswered();
    eng::Time::SetTimeScale(0.0f);
    world_->RunFor(5.0);
    EXPECT_TRUE(menu().delay);
    menu().ChangeTap(N::kMapsTab);
    EXPECT_EQ(menu().index, 0);
    eng::Time::SetTimeScale(1.0f);
    world_->RunFor(2.0);
    EXPECT_FALSE(menu().delay);
}

// Play by the stored step: a player with a tutorial sub-step but no step goes straight to scene 3; one
// past the tutorial to the battle; a new one is asked first, and skipping marks the first visits done.
TEST_F(MenuTest, PlayGoesWhereTheTutorialStepLeads) {
    struct Case {
        std::optional<int> guide;
        bool step;
        int scene;
    };
    for (const Case c :
         {Case{std::nullopt, true, 3}, Case{19, false, 1}, Case{5, false, 3}, Case{6, false, 1}}) {
        SCOPED_TRACE(c.guide ? "guide " + std::to_string(*c.guide) : "step only");
        LaunchAnswered();
        if (c.guide) InventorySaver::inv->SetInt(CombatKeys::Guide, *c.guide);
        if (c.step) InventorySaver::inv->SetInt(FrontendKeys::Step, 2);
        Tap(N::kPlay);
        EXPECT_FALSE(Shown(N::kGuide));
        EXPECT_EQ(menu().index, MenuManager::kLeaving);
        world_->RunFor(0.6);
        EXPECT_EQ(Scene(), c.scene);
        InventorySaver::inv->DeleteKey(CombatKeys::Guide);
        InventorySaver::inv->DeleteKey(FrontendKeys::Step);
    }
    LaunchAnswered();
    Tap(N::kTitleArt);
    ASSERT_TRUE(Shown(N::kGuide));
    Tap(N::kGuideNo);
    world_->RunFor(0.6);
    EXPECT_EQ(Scene(), 1);
    for (SaveKey k : {ItemsKeys::CharacterOnce, FrontendKeys::FirstForge, FrontendKeys::FirstCave})
        EXPECT_EQ(InventorySaver::inv->GetInt(k, 0), 1);
    EXPECT_EQ(InventorySaver::inv->GetInt(CombatKeys::Guide, 0), 19);
}

} // namespace

namespace {

// The maps tab: a drag up brings the next map to the middle, its button chooses it, and the battle the
// menu then plays is fought on it. A map above the player's level lies under its lock.
TEST_F(MenuTest, AMapChosenInTheMapsTabIsTheMapOfTheNextBattle) {
    LaunchAnswered();
    InventorySaver::inv->SetInt(CoreKeys::Level, 25); // maps 0 and 1 open, 2 closed
    InventorySaver::inv->SetInt(CombatKeys::Guide, 19);
    Launch();
    world_->RunFor(2.0);
    Tap("MapsTab");
    world_->RunFor(2.5);
    ASSERT_TRUE(Open("MapsPanel"));
    EXPECT_TRUE(Shown("Map0")) << "the chosen map shows its mark";
    EXPECT_TRUE(Child(Find("Map0"), "Chosen")->activeInHierarchy());
    EXPECT_TRUE(Child(Find("Map2"), "Lock")->activeInHierarchy());
    EXPECT_TRUE(Child(Find("Map2"), "AdOpen")->activeInHierarchy());
    EXPECT_EQ(TextOf("MapList", "Where"), "1 / 20");

    // A finger drags the list up by about one map, and lets go.
    eng::GameObject* list = Find("List");
    const eng::Vec2 from = TestInput::Center(list);
    TestInput::DragAt(from, {from.x, from.y - 700.0f}, 20, &world_->engine());
    world_->RunFor(1.5);
    EXPECT_EQ(TextOf("MapList", "Where"), "2 / 20");
    eng::GameObject* choose = const_cast<eng::GameObject*>(Child(Find("Map1"), "Choose"));
    ASSERT_NE(choose, nullptr);
    eng::GameObject* hit = TestInput::Tap(choose);
    ASSERT_TRUE(hit && layout_check::IsAncestor(choose, hit)) << (hit ? hit->name : "nothing");
    world_->Frame();
    EXPECT_EQ(InventorySaver::inv->GetInt(CombatKeys::Map, -1), 1);
    EXPECT_EQ(InventorySaver::inv->GetInt(WorldKeys::MapStart, -1), 1);
    EXPECT_TRUE(Child(Find("Map1"), "Chosen")->activeInHierarchy());

    Tap(N::kBack);
    world_->RunFor(2.0);
    Tap(N::kPlay);
    world_->RunFor(1.5);
    ASSERT_EQ(Scene(), 1);
    EXPECT_EQ(world_->engine().FindObjectOfType<EnemySpawner>()->index, 1);
}

} // namespace

namespace {

// The backups tab: a backup of the record now appears as the newest slot; after more play a restore
// asks first, then brings the menu back over the backed-up record. The note on backups goes with the
// back button.
TEST_F(MenuTest, TheBackupsTabBacksUpAndRestoresThroughItsQuestion) {
    LaunchAnswered();
    InventorySaver::inv->SetInt(CoreKeys::Level, 7);
    world_->RunFor(2.0);
    Tap("BackupsTab");
    world_->RunFor(2.5);
    ASSERT_TRUE(Open("BackupsPanel"));
    EXPECT_TRUE(Shown("Empty")) << "no backups yet";
    EXPECT_FALSE(Shown("Slot0"));
    EXPECT_EQ(Child(Child(Find("Now"), "Level"), "Value")->GetComponent<eng::Text>()->text, "7");
    Tap("Make");
    ASSERT_TRUE(Shown("Slot0"));
    EXPECT_FALSE(Shown("Empty"));
    EXPECT_EQ(Child(Child(Find("Slot0"), "Level"), "Value")->GetComponent<eng::Text>()->text, "7");
    EXPECT_EQ(InventorySaver::inv->backUpLog.dateTimes.Count(), 1);

    InventorySaver::inv->SetInt(CoreKeys::Level, 30);
    Tap("Restore");
    ASSERT_TRUE(Shown("RestoreQuestion"));
    Tap("No");
    EXPECT_FALSE(Shown("RestoreQuestion"));
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Level, 0), 30) << "cancel changes nothing";
    Tap("Restore");
    Tap("Yes");
    EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Level, 0), 7);
    world_->RunFor(1.0);
    EXPECT_EQ(Scene(), 0);
    EXPECT_EQ(menu().index, 0) << "the menu started again";

    // The note opens from the tab and closes with the back button.
    world_->RunFor(3.0);
    Tap("BackupsTab");
    world_->RunFor(2.5);
    Tap("InfoButton");
    ASSERT_TRUE(Shown("Info"));
    menu().OnButtonClick();
    EXPECT_FALSE(Shown("Info"));
}

} // namespace
