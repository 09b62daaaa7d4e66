// The menu's tools for the player's data, through the real start scene: the cloud copy between two
// installations that share one cloud folder (a restored backup goes up, the other installation takes it
// and plays on, the first one is offered the newer copy at its next start and takes it), the developer
// tools asked for from the note on backups, and the map numbers beside the map list.

#include "GameSceneFixture.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/RewardedAd.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/MenuManager.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "platform/ui/Text.hpp"
#include "world/MapManager.hpp"
#include "world/PanSkroll.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class MenuDataTest : public GameSceneFixture {
  protected:
    ~MenuDataTest() override {
        Quit();
        fs::remove_all(other_);
        fs::remove_all(cloud_);
    }
    void Start() {
        he_.reset();
        boot_.reset();
        boot_ = std::make_unique<GameBoot>(dir_, cloud_);
        he_ = std::make_unique<eng::HeadlessEngine>(now_);
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he_->scenes(), content);
        BootPersistentObjects(he_->engine(), *content);
        Load(0);
    }
    void Quit() {
        if (he_) he_->engine().SendApplicationQuit(); // the quit save, also to the cloud
        he_.reset();
        boot_.reset();
    }
    eng::GameObject* Find(const std::string& name) const { return he_->engine().FindByName(name); }
    bool Shown(const std::string& name) const {
        const eng::GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }
    void TapName(const std::string& name) {
        Tap(Find(name));
        he_->RunFor(0.3);
    }
    int Level() { return inv().GetInt(CoreKeys::Level, 0); }
    // A launch of a player who answered the first-launch questions before, past the menu's input lock.
    void StartAnswered(int level = 0) {
        Start();
        inv().SetInt(CoreKeys::Level, level);
        inv().SetInt(CoreKeys::Languague, 1);
        inv().SetBool(FrontendKeys::TermsOfUse, true);
        inv().SetBool(FrontendKeys::GdprCompliance, true);
        Quit();
        Start();
        he_->RunFor(3.0);
    }
    std::string TextIn(const std::string& name, const std::string& path) {
        eng::GameObject* go = Child(Find(name), path);
        return go ? go->GetComponent<eng::Text>()->text : std::string("(none)");
    }
    std::string SaveTime() { return boot_->prefs().GetString(InventorySaver::kSaveTimeKey, ""); }

    fs::path other_ = dir_.string() + "-other";
    fs::path cloud_ = dir_.string() + "-cloud";
    eng::DateTime now_ = eng::DateTime::FromParts(2026, 12, 25, 18, 0, 0, eng::DateTimeKind::Local);
};

TEST_F(MenuDataTest, ARestoredBackupGoesUpAndANewerCopyFromAnotherInstallationIsOfferedAndTaken) {
    // A player who answered the first-launch questions backs up at level 7, plays on to 30, restores.
    Start();
    EXPECT_FALSE(Shown("CloudPanel")) << "an empty cloud is no offer";
    inv().SetInt(CoreKeys::Languague, 1);
    inv().SetBool(FrontendKeys::TermsOfUse, true);
    inv().SetBool(FrontendKeys::GdprCompliance, true);
    Quit();
    Start();
    EXPECT_FALSE(Shown("CloudPanel")) << "the cloud holds this device's own last save";
    inv().SetInt(CoreKeys::Level, 7);
    he_->RunFor(3.0); // the menu's input lock
    TapName("BackupsTab");
    he_->RunFor(2.5);
    TapName("Make");
    inv().SetInt(CoreKeys::Level, 30);
    TapName("Restore");
    TapName("Yes");
    he_->RunFor(1.1);
    EXPECT_EQ(Level(), 7);
    EXPECT_EQ(he_->scenes().ActiveSceneIndex(), 0);
    Quit();

    // The other installation has never saved: the cloud copy is offered at once, over its first-launch
    // questions, and taking it answers them with the loaded record.
    {
        fs::create_directories(other_);
        GameBoot other(other_, cloud_);
        eng::HeadlessEngine world(now_.AddSeconds(3600));
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(world.scenes(), content);
        BootPersistentObjects(world.engine(), *content);
        world.scenes().LoadSceneNow(0);
        world.RunFor(1.1);
        eng::GameObject* load = world.engine().FindByName("CloudLoad");
        ASSERT_TRUE(load && load->activeInHierarchy());
        eng::TestInput::Tap(load);
        world.RunFor(1.5);
        EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Level, 0), 7) << "the restored backup was uploaded";
        const eng::GameObject* questions = world.engine().FindByName("FirstLaunch");
        EXPECT_FALSE(questions && questions->activeInHierarchy());
        InventorySaver::inv->SetInt(CoreKeys::Level, 61);
        world.engine().SendApplicationQuit(); // an hour later than the first one's last save
    }

    // Back on the first installation: the newer copy is offered and taken; the backup stays.
    now_ = now_.AddSeconds(60);
    Start();
    ASSERT_TRUE(Shown("CloudPanel"));
    EXPECT_EQ(Level(), 7) << "nothing is loaded before the player says so";
    // A reward paid by an ad just before the copy replaced the record is paid again into that record.
    int paid = 0;
    ASSERT_TRUE(RequestReward([&paid] {
        ++paid;
        InventorySaver::Store().SetString(CoreKeys::Diamonds, std::to_string(paid * 100));
    }));
    TapName("CloudLoad");
    he_->RunFor(1.1);
    EXPECT_EQ(Level(), 61);
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(inv().GetString(CoreKeys::Diamonds, "0"), "200");
    EXPECT_EQ(he_->scenes().ActiveSceneIndex(), 0);
    EXPECT_FALSE(Shown("CloudPanel"));
    EXPECT_FALSE(Shown("FirstLaunch"));
    EXPECT_EQ(inv().backUpLog.dateTimes.Count(), 1);
    // The scene change saved the loaded record, here and to the cloud.
    Quit();
    Start();
    EXPECT_EQ(Level(), 61);
    EXPECT_FALSE(Shown("CloudPanel")) << "the device's own save is now the newest";
}

TEST_F(MenuDataTest, TheDeveloperToolsAreAskedForFromTheNoteOnBackupsAndWriteOneValue) {
    StartAnswered();
    inv().SetInt(CombatKeys::Dmg, 8);
    TapName("BackupsTab");
    he_->RunFor(2.5);
    TapName("InfoButton");
    TapName("Developer");
    ASSERT_TRUE(Shown("Developer"));
    EXPECT_FALSE(Shown("Info"));
    EXPECT_EQ(TextIn("EntryLevel", "Field/Text"), "0") << "each field starts from the record";
    // The keypad types into the level's field, over its lone 0: 4, 0, a slip, taken back.
    TapName("Field");
    for (const char* key : {"Key4", "Key0", "Key7", "Back"})
        TapName(key);
    EXPECT_EQ(TextIn("EntryLevel", "Field/Text"), "40");
    Tap(Child(Find("EntryLevel"), "Write"));
    EXPECT_EQ(Level(), 40);
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, 0), 120);
    EXPECT_EQ(inv().GetInt(CombatKeys::Dmg, -1), 0);
    EXPECT_EQ(TextIn("EntryUpgradePoints", "Field/Text"), "120") << "the fields show the record again";
    EXPECT_EQ(TextIn("Developer", "Card/Face/Status"), "Written: Level = 40");
    // Beyond the balance table: refused, said so, nothing written.
    TapName("Key0");
    TapName("Key0");
    Tap(Child(Find("EntryLevel"), "Write"));
    EXPECT_EQ(Level(), 40);
    EXPECT_EQ(TextIn("Developer", "Card/Face/Status"), "Level takes 0 to 1000");
    // Closed after a write, the start scene is read again: the menu shows the written level.
    TapName("Close");
    EXPECT_FALSE(Shown("Developer"));
    he_->RunFor(1.5);
    EXPECT_EQ(TextIn("MenuCanvas", "Summary/Level/Face/Value"), "40");
    EXPECT_EQ(Level(), 40);
}

TEST_F(MenuDataTest, ATappedMapNumberBringsItsMapAndTheNumbersFollowTheList) {
    StartAnswered(1000);
    TapName("MapsTab");
    he_->RunFor(2.5);
    TapName("Badge1");
    he_->RunFor(1.0);
    const MapManager* maps = he_->engine().FindObjectOfType<MapManager>();
    const PanSkroll* numbers = he_->engine().FindObjectOfType<PanSkroll>();
    ASSERT_TRUE(maps && numbers);
    EXPECT_EQ(maps->selectedMapId, 1);
    EXPECT_EQ(numbers->selectedMapId, 1);
    Tap(Child(Find("Map1"), "Face/Choose"));
    EXPECT_EQ(inv().GetInt(CombatKeys::Map, -1), 1)
        << "the map reached through its number is chosen as usual";
}

} // namespace
