// End to end: `tapforge --screenshot` pictures of real screens, checked against reviewed references.
// After a deliberate change of the look, look at the new pictures and refresh the references with
// TAPFORGE_UPDATE_REFERENCE=1.

#include "AppTestSupport.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace apptest;

namespace {

const fs::path kReference = fs::path(TAPFORGE_ASSET_DIR) / ".." / "tests" / "app" / "reference";

class Screenshot : public ::testing::Test {
  protected:
    Screenshot() {
        tmp_ = fs::temp_directory_path() /
               ("tf-shot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(getpid()));
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
    }
    ~Screenshot() override { fs::remove_all(tmp_); }

    // No display and no variables: the picture must not depend on the machine's screen.
    Outcome Shot(const std::string& name, const std::string& args) {
        return RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER",
                       "--screenshot '" + (tmp_ / name).string() + "' " + args, tmp_);
    }
    fs::path tmp_;
};

TEST_F(Screenshot, RealScreensMatchTheReviewedPictures) {
    ASSERT_FALSE(Bin().empty()) << "TAPFORGE_BIN is not set";
    struct Case {
        const char* reference;
        const char* args;
        int h = 480;
        const char* record = nullptr; // a save record (tests/app/records/) the shot starts from
        bool cloud = false;           // another installation saved into the shot's cloud folder first
    };
    const Case cases[] = {
        {"start-first-launch-270x480.png", "--scene 0 --seconds 2 --size 270x480"},
        {"start-terms-hi-270x480.png", "--scene 0 --lang hi --seconds 2 --size 270x480"},
        {"menu-en-270x480.png",
         "--scene 0 --lang en --seconds 1.5 --tap AcceptTerms --tap ConsentYes --size 270x480"},
        // The tutorial's first sentence, typed in full, in each language.
        {"tutorial-ru-270x480.png", "--scene 3 --guide 0 --lang ru --seconds 9 --size 270x480"},
        {"tutorial-en-270x480.png", "--scene 3 --guide 0 --lang en --seconds 9 --size 270x480"},
        {"tutorial-uk-270x480.png", "--scene 3 --guide 0 --lang uk --seconds 9 --size 270x480"},
        {"tutorial-hi-270x480.png", "--scene 3 --guide 0 --lang hi --seconds 9 --size 270x480"},
        {"battle-uk-270x480.png", "--scene 1 --lang uk --seconds 3 --size 270x480"},
        {"character-hi-270x480.png", "--scene 3 --lang hi --seconds 2 --size 270x480"},
        {"forge-ru-270x480.png", "--scene 5 --lang ru --seconds 2 --size 270x480"},
        {"forge-hi-270x480.png", "--scene 5 --lang hi --seconds 2 --size 270x480"},
        {"caves-hi-270x480.png", "--scene 7 --lang hi --seconds 2 --size 270x480"},
        {"shop-hi-270x480.png", "--scene 2 --lang hi --seconds 2 --size 270x480"},
        {"shop-en-270x480.png", "--scene 2 --lang en --seconds 2 --size 270x480"},
        {"armory-hi-270x480.png", "--scene 8 --lang hi --seconds 2 --size 270x480"},
        {"armory-ru-270x480.png", "--scene 8 --lang ru --seconds 2 --size 270x480"},
        {"rebirth-ru-270x480.png", "--scene 3 --lang ru --seconds 2 --size 270x480 --tap Rebirth"},
        {"rebirth-shop-hi-270x480.png", "--scene 3 --lang hi --seconds 2 --size 270x480 --tap Bonuses"},
        // The list of achievements from the stats card, none earned on a fresh data folder.
        {"achievements-uk-270x480.png", "--scene 3 --lang uk --seconds 2 --size 270x480 --tap Achievements"},
        // The boss fight three seconds after the challenge: open to hits, its row of the guide lit.
        {"boss-en-270x480.png", "--scene 4 --lang en --seconds 2 --size 270x480 --tap TapToStart"},
        // A 20:9 phone: the canvas grows, the bottom rows keep to the bottom edge.
        {"battle-en-270x600.png", "--scene 1 --lang en --seconds 3 --size 270x600", 600},
        {"character-en-270x600.png", "--scene 3 --lang en --seconds 2 --size 270x600", 600},
        // A damage potion working with 41 s left, and the damage and gold buffs running; the English
        // one in the language stored in the record, every text of it.
        {"battle-potion-en-270x480.png", "--scene 1 --seconds 3 --size 270x480", 480,
         "potion-and-buffs-en.json"},
        {"battle-potion-hi-270x480.png", "--scene 1 --lang hi --seconds 3 --size 270x480", 480,
         "potion-and-buffs.json"},
        // A level-50 helmet looked at beside the worn one: two stat lines each, the wear button greyed.
        {"character-compare-uk-270x480.png", "--scene 3 --lang uk --seconds 2 --size 270x480 --tap Place8",
         480, "gear-to-compare.json"},
        // The backups tab with the backup just made, and the cloud copy offered to a new installation.
        {"backups-en-270x480.png", "--scene 0 --seconds 3.5 --tap BackupsTab --tap Make --size 270x480", 480,
         "menu-answered-en.json"},
        {"cloud-offer-ru-270x480.png", "--scene 0 --lang ru --seconds 2 --size 270x480", 480, nullptr, true},
        // A wooden chest bought for a key on the chest page of the caves and opened: what it gave; the menu's
        // maps; a night on the battle field; two daily offers of the shop sold out until 09:00, one of
        // them restocked by an ad already (so its restock button is gone).
        {"chests-en-270x480.png",
         "--scene 7 --lang en --seconds 2 --tap ChestsTab --tap Chest0 --tap Buy --tap ChestBought --tap "
         "Open --size 270x480",
         480, "chests-en.json"},
        {"maps-ru-270x480.png", "--scene 0 --lang ru --seconds 3.5 --tap MapsTab --size 270x480", 480,
         "menu-answered-en.json"},
        {"battle-night-hi-270x480.png", "--scene 1 --seconds 3 --tap TapToStart --size 270x480", 480,
         "night-hi.json"},
        // The revival learned and cast at once: its button cooling down under the stars', the ward's ankh
        // on the health bar.
        {"battle-ward-ru-270x480.png",
         "--scene 1 --lang ru --seconds 3 --tap TapToStart --tap Slot1 --size 270x480", 480, "ward.json"},
        {"shop-daily-uk-270x480.png", "--scene 2 --seconds 2 --tap Chests --size 270x480", 480,
         "shop-daily-uk.json"},
        // The menu's store at level 120 (every pack offered), and the sandbox store's confirmation of the
        // first pack, in each language.
        {"store-ru-270x480.png", "--scene 0 --lang ru --seconds 4 --tap StoreTab --size 270x480", 480,
         "store.json"},
        {"store-en-270x480.png", "--scene 0 --lang en --seconds 4 --tap StoreTab --size 270x480", 480,
         "store.json"},
        {"store-uk-270x480.png", "--scene 0 --lang uk --seconds 4 --tap StoreTab --size 270x480", 480,
         "store.json"},
        {"store-hi-270x480.png", "--scene 0 --lang hi --seconds 4 --tap StoreTab --size 270x480", 480,
         "store.json"},
        {"sandbox-ru-270x480.png", "--scene 0 --lang ru --seconds 4 --tap StoreTab --tap Buy --size 270x480",
         480, "store.json"},
        {"sandbox-en-270x480.png", "--scene 0 --lang en --seconds 4 --tap StoreTab --tap Buy --size 270x480",
         480, "store.json"},
        {"sandbox-uk-270x480.png", "--scene 0 --lang uk --seconds 4 --tap StoreTab --tap Buy --size 270x480",
         480, "store.json"},
        {"sandbox-hi-270x480.png", "--scene 0 --lang hi --seconds 4 --tap StoreTab --tap Buy --size 270x480",
         480, "store.json"},
        // The exchanges with their sliders' handles, and the menu's settings tab.
        {"exchange-en-270x480.png",
         "--scene 0 --lang en --seconds 4 --tap StoreTab --tap Exchange --size 270x480", 480, "store.json"},
        {"settings-uk-270x480.png", "--scene 0 --lang uk --seconds 3.5 --tap SettingsTab --size 270x480", 480,
         "menu-answered-en.json"},
        // The helpers' camp at level 170 with three helpers hired, the mage still to come; the spell book's
        // first page with four spells learned and six points to spend.
        {"helpers-en-270x480.png", "--scene 9 --lang en --seconds 2 --size 270x480", 480, "helpers.json"},
        {"helpers-hi-270x480.png", "--scene 9 --lang hi --seconds 2 --size 270x480", 480, "helpers.json"},
        {"spellbook-ru-270x480.png", "--scene 10 --lang ru --seconds 2 --size 270x480", 480, "spells.json"},
        {"spellbook-uk-270x480.png", "--scene 10 --lang uk --seconds 2 --size 270x480", 480, "spells.json"},
        // The poison cloud over the enemy three seconds after its cast, its particles in flight.
        {"battle-spells-en-270x480.png",
         "--scene 1 --lang en --seconds 3 --tap TapToStart --tap SpellsRight/Slot2 --size 270x480", 480,
         "spells.json"},
    };
    const bool update = std::getenv("TAPFORGE_UPDATE_REFERENCE") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        std::string args = c.args;
        if (c.record) {
            const fs::path data = tmp_ / (std::string("data-") + c.reference);
            const fs::path record = kReference / ".." / "records" / c.record;
            fs::create_directories(data);
            const Outcome imported =
                RunGame("", "--data-dir '" + data.string() + "' save import '" + record.string() + "'", tmp_);
            ASSERT_EQ(imported.rc, 0) << imported.err;
            args += " --data-dir '" + data.string() + "'";
        }
        if (c.cloud) {
            const fs::path cloud = tmp_ / (std::string("cloud-") + c.reference);
            const Outcome other = RunGame("",
                                          "--headless --seconds 1 --data-dir '" +
                                              (tmp_ / (std::string("other-") + c.reference)).string() +
                                              "' --cloud-dir '" + cloud.string() + "'",
                                          tmp_);
            ASSERT_EQ(other.rc, 0) << other.err;
            args += " --cloud-dir '" + cloud.string() + "'";
        }
        const Outcome o = Shot(c.reference, args);
        ASSERT_EQ(o.rc, 0) << o.err;
        const Picture now = LoadPng(tmp_ / c.reference);
        ASSERT_TRUE(now.ok());
        EXPECT_EQ(now.w, 270);
        EXPECT_EQ(now.h, c.h);
        if (update)
            fs::copy_file(tmp_ / c.reference, kReference / c.reference, fs::copy_options::overwrite_existing);
        const Picture ref = LoadPng(kReference / c.reference);
        ASSERT_TRUE(ref.ok()) << "missing reference " << (kReference / c.reference);
        const Difference d = Compare(now, ref);
        EXPECT_LT(d.meanAbs, 1.5);
        EXPECT_LT(d.farShare, 0.005);
    }
}

TEST_F(Screenshot, SameInputsGiveTheSamePixelsAndEachLanguageItsOwn) {
    std::set<std::vector<std::uint32_t>> pictures;
    for (const char* lang : {"ru", "en", "2", "hi"}) {
        const std::string name = std::string("lang-") + lang + ".png";
        ASSERT_EQ(Shot(name, std::string("--lang ") + lang + " --seconds 1.5 --size 180x320").rc, 0);
        pictures.insert(LoadPng(tmp_ / name).px);
    }
    EXPECT_EQ(pictures.size(), 4u) << "two languages drew the same picture";

    ASSERT_EQ(Shot("again.png", "--lang en --seconds 1.5 --size 180x320").rc, 0);
    EXPECT_TRUE(pictures.count(LoadPng(tmp_ / "again.png").px)) << "the same inputs drew a different picture";
}

TEST_F(Screenshot, APictureOfAStoredSaveIsInTheLanguageOfThatSave) {
    // The same English save drawn without --lang and with --lang en: every text the same, pixel for pixel.
    const fs::path data = tmp_ / "data";
    fs::create_directories(data);
    const fs::path record = kReference / ".." / "records" / "potion-and-buffs-en.json";
    ASSERT_EQ(
        RunGame("", "--data-dir '" + data.string() + "' save import '" + record.string() + "'", tmp_).rc, 0);
    const std::string args = "--scene 1 --seconds 2 --size 270x480 --data-dir '" + data.string() + "'";
    ASSERT_EQ(Shot("stored.png", args).rc, 0);
    ASSERT_EQ(Shot("asked.png", args + " --lang en").rc, 0);
    EXPECT_TRUE(LoadPng(tmp_ / "stored.png").px == LoadPng(tmp_ / "asked.png").px);
}

TEST_F(Screenshot, BattleSceneIsDrawnAfterItsFadeIn) {
    const Outcome o = Shot("battle.png", "--scene 1 --seconds 3 --size 180x320");
    ASSERT_EQ(o.rc, 0) << o.err;
    const Picture pic = LoadPng(tmp_ / "battle.png");
    ASSERT_TRUE(pic.ok());
    std::set<std::uint32_t> colours(pic.px.begin(), pic.px.end());
    EXPECT_GT(colours.size(), 50u) << "the battle scene came out (nearly) blank";
}

TEST_F(Screenshot, OnePanelOfAScreenFileIsDrawnOpenedAndAlone) {
    // The death screen starts hidden; alone it shows over the screen background, without the battle.
    const Outcome o = Shot("death.png", "--screen battle/DeathScreen --seconds 0.2 --size 270x480");
    ASSERT_EQ(o.rc, 0) << o.err;
    const Picture pic = LoadPng(tmp_ / "death.png");
    ASSERT_TRUE(pic.ok());
    // The death screen's dark red covers the middle of the picture.
    const std::uint32_t mid = pic.px[static_cast<std::size_t>(240 * pic.w + 20)];
    EXPECT_GT((mid >> 16) & 0xFF, mid & 0xFF) << std::hex << mid;
    EXPECT_LT((mid >> 16) & 0xFF, 0x40u) << std::hex << mid;
}

TEST_F(Screenshot, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c :
         {Case{"--lang fr", "--lang"}, Case{"--size 100", "--size"}, Case{"--size 0x0", "--size"},
          Case{"--scene 42", "scene 42"}, Case{"--screen nowhere", "no screen file nowhere"},
          Case{"--screen battle/Nowhere", "battle has no node Nowhere"}}) {
        SCOPED_TRACE(c.args);
        const Outcome o = Shot("bad.png", c.args);
        EXPECT_NE(o.rc, 0);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(tmp_ / "bad.png"));
    }
    const Outcome o = RunGame("", "--screenshot /nonexistent-dir/x.png --seconds 0", tmp_);
    EXPECT_EQ(o.rc, 1);
    EXPECT_NE(o.err.find("/nonexistent-dir/x.png"), std::string::npos) << o.err;
}

} // namespace
