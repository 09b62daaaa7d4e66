/*
 * Checks the local game service client, which keeps a cloud slot and the unlocked achievements in
 * a folder, and the manager that starts it and turns an achievement index into an id. Save and
 * load results reach the listeners when Poll runs; under the manager a frame does that. A new
 * client on the same folder stands for a later run of the game, which is how the tests tell stored
 * state from state in memory.
 */
#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "services/AchievementContent.hpp"
#include "services/GameServiceManager.hpp"
#include "tests/platform/services/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Read from the asset folder named at build time, so the ids and texts checked are the ones in
// that file.
std::vector<AchievementDef> ShippedAchievements() {
    return AchievementContent::Load(std::filesystem::path(TAPFORGE_ASSET_DIR) / "achievements.json");
}

class GameServiceTest : public ::testing::Test {
  protected:
    TempDir tmp_{"tf-gs"};
    // Initialised from tmp_, so it has to be declared after it; debug_ depends on log_ in the same
    // way.
    const fs::path dir_ = tmp_.path();
    std::shared_ptr<eng::MobileDebugLogger> log_ = std::make_shared<eng::MobileDebugLogger>();
    eng::DebugManager debug_{log_, true};
};

TEST_F(GameServiceTest, CloudSlotSurvivesAClientRestart) {
    // The odd tick count and the Local kind are there on purpose: a slot that rounded the time or
    // dropped its kind would fail the checks below.
    const auto time =
        eng::DateTime::FromParts(2026, 12, 20, 3, 11, 29, eng::DateTimeKind::Local).AddTicks(1234567);
    {
        // The inner block ends this client before the next one opens the folder, so nothing can be
        // carried over in memory.
        eng::LocalGameServiceClient client(dir_);
        client.Initialize(true, true, false);
        std::vector<bool> results;
        client.cloudSaveComplete.Add([&](bool ok) { results.push_back(ok); });
        // The slashes and the line break check that the slot format keeps such data as it is.
        client.SetCloudSlot("AAEAAAD/////\nline two", time);
        client.UploadToCloud();
        EXPECT_TRUE(results.empty()); // delivered on the main loop, not inside the call
        client.Poll();
        EXPECT_EQ(results, std::vector<bool>{true});
    }
    eng::LocalGameServiceClient again(dir_);
    std::vector<bool> loads;
    // Added before Initialize, whose third argument asks for the load that the one Poll below
    // reports.
    again.cloudLoadComplete.Add([&](bool ok) { loads.push_back(ok); });
    again.Initialize(true, true, true); // automatic cloud load
    again.Poll();
    EXPECT_EQ(loads, std::vector<bool>{true});
    EXPECT_EQ(again.CloudData(), "AAEAAAD/////\nline two");
    EXPECT_EQ(again.CloudTime(), time);
    EXPECT_EQ(again.CloudTime().Kind(), eng::DateTimeKind::Local);
}

TEST_F(GameServiceTest, TwoInstallationsShareTheSlotOfOneCloudFolder) {
    const fs::path cloud = dir_ / "synced";
    const auto time = eng::DateTime::FromParts(2026, 12, 20, 3, 11, 29, eng::DateTimeKind::Local);
    for (const char* data : {"a", "b"})
        fs::create_directories(dir_ / data);
    // With a second path, the slot goes to the shared folder while each client keeps a folder of
    // its own.
    eng::LocalGameServiceClient first(dir_ / "a", cloud);
    first.Initialize(true, true, false);
    first.SetCloudSlot("record of a", time);
    first.UploadToCloud(); // makes the cloud folder
    first.Poll();
    eng::LocalGameServiceClient second(dir_ / "b", cloud);
    bool loaded = false;
    second.cloudLoadComplete.Add([&](bool ok) { loaded = ok; });
    second.Initialize(true, true, true);
    second.Poll();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(second.CloudData(), "record of a");
    EXPECT_EQ(second.CloudTime(), time);
    // The slot lives only in the cloud folder, and the write leaves nothing of its own behind.
    EXPECT_FALSE(fs::exists(dir_ / "a" / eng::LocalGameServiceClient::SlotFileName));
    // Exactly one entry, the slot itself, so a temporary file left by the write would show up
    // here.
    EXPECT_EQ(std::distance(fs::directory_iterator(cloud), fs::directory_iterator()), 1);
}

TEST_F(GameServiceTest, FailuresReportFalseAndKeepTheStoredSlot) {
    {
        eng::LocalGameServiceClient client(dir_);
        client.Initialize(true, true, false);
        client.SetCloudSlot("kept", eng::DateTime::FromParts(2026, 1, 1));
        // No Poll follows: the upload has to store the slot without one, since the client is gone
        // at the end of the block.
        client.UploadToCloud();
    }
    struct Case {
        const char* name;
        bool failSignIn, failUpload, cloudSave;
    };
    for (const Case c :
         {Case{"sign-in refused", true, false, true}, Case{"upload refused", false, true, true},
          Case{"cloud save off", false, false, false}}) {
        eng::LocalGameServiceClient client(dir_);
        // Set before Initialize, because the sign-in is tried there.
        client.failSignIn = c.failSignIn;
        client.failUpload = c.failUpload;
        client.Initialize(c.cloudSave, true, false);
        std::vector<bool> results;
        client.cloudSaveComplete.Add([&](bool ok) { results.push_back(ok); });
        client.SetCloudSlot("lost", eng::DateTime::FromParts(2026, 2, 2));
        client.UploadToCloud();
        client.LoadFromCloud();
        client.Poll();
        // The load asked for above reports through its own event, so the single false belongs to
        // the upload.
        EXPECT_EQ(results, std::vector<bool>{false}) << c.name;
    }
    eng::LocalGameServiceClient reader(dir_);
    reader.failLoad = true;
    // Starts as true so that the false below can only come from the listener.
    bool loaded = true;
    reader.cloudLoadComplete.Add([&](bool ok) { loaded = ok; });
    reader.Initialize(true, true, true);
    reader.Poll();
    EXPECT_FALSE(loaded);
    // The same client can load after a failure without a new Initialize, and it finds "kept": none
    // of the three failed uploads overwrote the slot.
    reader.failLoad = false;
    reader.LoadFromCloud();
    reader.Poll();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(reader.CloudData(), "kept");
}

TEST_F(GameServiceTest, ManagerStartsTheClientAndUnlocksByIndex) {
    eng::HeadlessEngine he;
    eng::LocalGameServiceClient client(dir_);
    std::vector<std::string> notices;
    client.onUnlockNotice = [&](const std::string& id) { notices.push_back(id); };
    GameServiceManager* m =
        eng::GameObject::Create("GS")->AddComponent<GameServiceManager>(&client, ShippedAchievements());
    ASSERT_EQ(GameServiceManager::instance, m);
    EXPECT_EQ(m->achieveName()[12], "tapforge_ach_00012");
    EXPECT_EQ(m->achieveName()[60], "tapforge_ach_00060");
    bool loaded = false;
    client.cloudLoadComplete.Add([&](bool ok) { loaded = ok; });
    EXPECT_FALSE(client.initialized());
    he.Frame(); // Start initializes; the frame's update delivers the automatic load
    EXPECT_TRUE(client.initialized());
    EXPECT_TRUE(client.IsSignedIn());
    EXPECT_TRUE(client.cloudSaveEnabled());
    EXPECT_TRUE(loaded);

    // Valid indexes here run from 0 to 60, so 61 and -1 unlock nothing. The list keeps the order
    // of unlocking, 12 before 0, not the order of the index.
    m->SetAchieve(12);
    m->SetAchieve(12); // sent again; recorded once
    m->SetAchieve(0);
    m->SetAchieve(61);
    m->SetAchieve(-1);
    EXPECT_EQ(client.Unlocked(), (std::vector<std::string>{"tapforge_ach_00012", "tapforge_ach_00000"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"tapforge_ach_00012", "tapforge_ach_00000"}))
        << "one notice per achievement";
    EXPECT_NE(log_->text.find("<color = yellow>SetAchieve: no achievement 61</color>"), std::string::npos);
    ASSERT_NE(m->FindAchievement("tapforge_ach_00012"), nullptr);
    EXPECT_FALSE(m->FindAchievement("tapforge_ach_00012")->title[1].empty());

    // One per process.
    eng::GameObject::Create("GS copy")->AddComponent<GameServiceManager>(&client, ShippedAchievements());
    he.Frame();
    EXPECT_EQ(GameServiceManager::instance, m);
    EXPECT_EQ(he.engine().FindObjectsOfType<GameServiceManager>().size(), 1u);
}

// The game keeps no record of its unlocks: every firing is sent, and the service decides.
TEST_F(GameServiceTest, EveryFiringIsSentAndAnUnlockFromAnEarlierRunShowsNoNotice) {
    {
        eng::LocalGameServiceClient first(dir_);
        // Cloud save is off here, yet the unlock is stored: achievements need the sign-in, not the
        // cloud slot.
        first.Initialize(false, true, false);
        first.UnlockAchievement("tapforge_ach_00012");
    }
    // Forwards each call to a real local client and notes the unlock ids on the way, which makes a
    // repeated send visible even where the service ignores it.
    struct Counting final : eng::IGameServiceClient {
        explicit Counting(const fs::path& dir) : local(dir) {}
        void Initialize(bool c, bool s, bool l) override { local.Initialize(c, s, l); }
        bool SignIn() override { return local.SignIn(); }
        bool IsSignedIn() const override { return local.IsSignedIn(); }
        const std::string& CloudData() const override { return local.CloudData(); }
        eng::DateTime CloudTime() const override { return local.CloudTime(); }
        void SetCloudSlot(std::string d, eng::DateTime t) override { local.SetCloudSlot(std::move(d), t); }
        void UploadToCloud() override { local.UploadToCloud(); }
        void LoadFromCloud() override { local.LoadFromCloud(); }
        void UnlockAchievement(const std::string& id) override {
            sent.push_back(id);
            local.UnlockAchievement(id);
        }
        void Poll() override { local.Poll(); }
        std::vector<std::string> Unlocked() const override { return local.Unlocked(); }
        eng::LocalGameServiceClient local;
        std::vector<std::string> sent;
    } client(dir_);
    std::vector<std::string> notices;
    client.local.onUnlockNotice = [&](const std::string& id) { notices.push_back(id); };
    eng::HeadlessEngine he;
    GameServiceManager* m =
        eng::GameObject::Create("GS")->AddComponent<GameServiceManager>(&client, ShippedAchievements());
    he.Frame();
    m->SetAchieve(12);
    m->SetAchieve(13);
    m->SetAchieve(13);
    // 13 goes out twice but gives one notice, and 12, unlocked by the first client, gives none.
    EXPECT_EQ(client.sent,
              (std::vector<std::string>{"tapforge_ach_00012", "tapforge_ach_00013", "tapforge_ach_00013"}));
    EXPECT_EQ(notices, std::vector<std::string>{"tapforge_ach_00013"});
}

TEST_F(GameServiceTest, UnlocksBeforeSignInAreDropped) {
    eng::LocalGameServiceClient client(dir_);
    // Initialize is called but its sign-in is refused, so the unlock does not enter the list.
    client.failSignIn = true;
    client.Initialize(true, true, true);
    client.UnlockAchievement("tapforge_ach_00001");
    EXPECT_TRUE(client.Unlocked().empty());
}

} // namespace
