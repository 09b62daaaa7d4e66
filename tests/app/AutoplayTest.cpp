// The self-playing headless run, through the real binary and its save folder.

#include "AppTestSupport.hpp"
#include "frontend/ContentRegistry.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <regex>

namespace {

class Autoplay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(apptest::Bin().empty()) << "TAPFORGE_BIN is not set";
        root_ = std::filesystem::temp_directory_path() /
                ("tapforge-autoplay-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A run on an empty data folder of its own.
    apptest::Outcome Play(const std::string& name, const std::string& args) {
        const auto data = root_ / name;
        std::filesystem::create_directories(data);
        return apptest::RunGame("", "--headless --autoplay --data-dir '" + data.string() + "' " + args, data);
    }
    nlohmann::json Export(const std::string& name) {
        const auto data = root_ / name;
        const apptest::Outcome o =
            apptest::RunGame("", "--data-dir '" + data.string() + "' save export", data);
        EXPECT_EQ(o.rc, 0) << o.err;
        return nlohmann::json::parse(o.out, nullptr, false);
    }

    // The output without the wall-clock figures, which differ from run to run.
    static std::string WithoutTimings(const std::string& out) {
        static const std::regex timing(R"(in [0-9.]+ s real time \([0-9]+x real time\))");
        static const std::regex folder(R"(save data: .*)");
        return std::regex_replace(std::regex_replace(out, timing, "in T"), folder, "");
    }

    std::filesystem::path root_;
};

TEST_F(Autoplay, PlaysReportsEveryMinuteAndSavesItsProgress) {
    const apptest::Outcome o = Play("a", "--seconds 180 --seed 7");
    ASSERT_EQ(o.rc, 0) << o.err;
    const std::regex minute(
        R"(\[0:0([123]):00\] level ([0-9]+), gold ([0-9]+(,[0-9][0-9][A-Za-z]+)?), kills ([0-9]+), deaths ([0-9]+))");
    int lines = 0;
    for (auto it = std::sregex_iterator(o.out.begin(), o.out.end(), minute); it != std::sregex_iterator();
         ++it)
        ++lines;
    EXPECT_EQ(lines, 3) << o.out;
    EXPECT_NE(o.out.find("autoplay: 180 s of game time"), std::string::npos) << o.out;

    const nlohmann::json saved = Export("a");
    ASSERT_TRUE(saved.is_object());
    const auto& ints = saved["keyInt"];
    EXPECT_GT(ints.value("Level", 0), 1);
    EXPECT_GT(ints.value("AchieveMob", 0), 5);
    EXPECT_GT(ints.value("Dmg", 0), 0);
    EXPECT_GT(ints.value("Hp", 0), 0);
    EXPECT_NE(saved["keyString"].value("Money", "0"), "0");
    // The summary tells what the record holds.
    EXPECT_NE(o.out.find("level " + std::to_string(ints.value("Level", 0)) + ","), std::string::npos)
        << o.out;
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameGame) {
    const apptest::Outcome a = Play("a", "--seconds 120 --seed 3");
    const apptest::Outcome b = Play("b", "--seconds 120 --seed 3");
    ASSERT_EQ(a.rc, 0) << a.err;
    ASSERT_EQ(b.rc, 0) << b.err;
    EXPECT_EQ(WithoutTimings(a.out), WithoutTimings(b.out));
    EXPECT_EQ(Export("a")["keyInt"], Export("b")["keyInt"]);
    EXPECT_EQ(Export("a")["keyString"]["Money"], Export("b")["keyString"]["Money"]);
}

// From one start moment the records match byte for byte, the time stamps the game writes included (a
// potion offer watched), and those stamps count from that moment, not from the real clock.
TEST_F(Autoplay, OneSeedFromOneStartSavesTheSameRecord) {
    const std::string args = "--seconds 120 --seed 3 --start '01/02/2030 10:00:00'";
    ASSERT_EQ(Play("a", args).rc, 0);
    ASSERT_EQ(Play("b", args).rc, 0);
    const auto exported = [this](const std::string& name) {
        const auto data = root_ / name;
        return apptest::RunGame("", "--data-dir '" + data.string() + "' save export", data).out;
    };
    const std::string a = exported("a");
    EXPECT_EQ(a, exported("b"));
    const std::string stamp = Export("a")["keyString"].value("PotionAdTime", "");
    EXPECT_EQ(stamp.rfind("01/02/2030 10:0", 0), 0u) << stamp;
}

TEST_F(Autoplay, RefusesAStartThatIsNoTime) {
    for (const char* start : {"tomorrow", "13/02/2030 10:00:00", "01/02/2030"}) {
        const apptest::Outcome o = Play("s", std::string("--seconds 1 --start '") + start + "'");
        EXPECT_EQ(o.rc, 2) << start;
        EXPECT_NE(o.err.find("--start"), std::string::npos) << o.err;
    }
}

// Each kind of player taps at its own pace: a casual thumb, a keen one, and the game's own limit.
TEST_F(Autoplay, EachPlayerTapsAtItsOwnPace) {
    struct Pace {
        const char* player;
        double low, high;
    };
    double fuseLife = 0; // the longest a fuse enemy stands on the field when it is left alone
    const std::shared_ptr<ContentRegistry> content = ContentRegistry::Shipped();
    for (const EnemyDef& e : content->enemies().enemies())
        if (e.kind == EnemyKind::Fuse) fuseLife = std::max(fuseLife, double(e.afterWakeTime + e.timeToDie));
    ASSERT_GT(fuseLife, 0.0) << "the shipped enemies have a fuse enemy";
    for (const Pace& p : {Pace{"casual", 3.4, 4.6}, Pace{"keen", 7.0, 9.0}, Pace{"limit", 19.0, 20.01}}) {
        SCOPED_TRACE(p.player);
        const apptest::Outcome o = Play(p.player, std::string("--seconds 90 --seed 5 --player ") + p.player);
        ASSERT_EQ(o.rc, 0) << o.err;
        std::smatch m;
        ASSERT_TRUE(
            std::regex_search(o.out, m, std::regex(R"(taps ([0-9]+) \(([0-9.]+) a second while tapping\))")))
            << o.out;
        const double rate = std::stod(m[2].str());
        EXPECT_GE(rate, p.low) << o.out;
        EXPECT_LE(rate, p.high) << o.out;
        // A good part of the run is spent tapping, not waiting on screens or in the tent; a fuse enemy is
        // left to burn out (its waking and its whole fuse), and that time is not the finger's.
        std::smatch f;
        ASSERT_TRUE(std::regex_search(o.out, f, std::regex(R"(fuse enemies left alone ([0-9]+))"))) << o.out;
        const double free = 90 - fuseLife * std::stod(f[1].str());
        EXPECT_GT(std::stod(m[1].str()), free * p.low * 0.4) << o.out;
    }
    const apptest::Outcome unknown = Play("x", "--seconds 1 --player robot");
    EXPECT_EQ(unknown.rc, 2);
    EXPECT_NE(unknown.err.find("casual, keen, limit"), std::string::npos) << unknown.err;
}

// The early game as a casual player meets it (the default player): level 10 within ten minutes with at
// most one death on the way, and half an hour ends well past it with at most two deaths.
TEST_F(Autoplay, ACasualPlayerReachesLevelTenInTenMinutesAndSurvivesHalfAnHour) {
    const apptest::Outcome o = Play("casual", "--seconds 1800 --seed 1");
    ASSERT_EQ(o.rc, 0) << o.err;
    const auto at = [&](const std::string& clock) {
        std::smatch m;
        const std::regex line("\\[" + clock + R"(\] level ([0-9]+), .*, deaths ([0-9]+))");
        EXPECT_TRUE(std::regex_search(o.out, m, line)) << clock << '\n' << o.out;
        return m.empty() ? std::pair{0, 99} : std::pair{std::stoi(m[1].str()), std::stoi(m[2].str())};
    };
    const auto [level10, deaths10] = at("0:10:00");
    EXPECT_GE(level10, 10) << o.out;
    EXPECT_LE(deaths10, 1) << o.out;
    const auto [level30, deaths30] = at("0:30:00");
    EXPECT_GE(level30, 20) << o.out;
    EXPECT_LE(deaths30, 2) << o.out;
}

TEST_F(Autoplay, NeedsTheHeadlessMode) {
    const apptest::Outcome o = apptest::RunGame("", "--autoplay --seconds 1", root_);
    EXPECT_NE(o.rc, 0);
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

} // namespace

namespace {

TEST_F(Autoplay, CraftsAtTheForgeAndWearsWhatItMade) {
    const apptest::Outcome o = Play("g", "--seconds 300 --seed 1");
    ASSERT_EQ(o.rc, 0) << o.err;
    const std::regex summary(R"(worn ([0-9]+), crafted ([0-9]+), sold ([0-9]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(o.out, m, summary)) << o.out;
    EXPECT_GE(std::stoi(m[2]), 1) << o.out;
    const nlohmann::json saved = Export("g");
    ASSERT_TRUE(saved.is_object());
    int worn = 0;
    for (int place = 0; place < 7; ++place)
        worn += saved["savedItems"][static_cast<std::size_t>(place)].get<int>() != 0;
    EXPECT_EQ(worn, std::stoi(m[1])) << o.out; // nothing else puts gear on
    EXPECT_GE(worn, 1);
}

TEST_F(Autoplay, TakesTheKnightFromItsLevelRewardRaisesItAtTheCampAndLearnsAndCastsSpells) {
    const apptest::Outcome o = Play("h", "--seconds 600 --seed 1");
    ASSERT_EQ(o.rc, 0) << o.err;
    const std::regex line(
        R"(\[0:10:00\] level ([0-9]+), .*, helper levels ([0-9]+), spell levels ([0-9]+), casts ([0-9]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(o.out, m, line)) << o.out;
    const int bought = std::stoi(m[2]);
    EXPECT_GE(bought, 1) << o.out;
    EXPECT_GE(std::stoi(m[4]), 1) << o.out;
    const nlohmann::json saved = Export("h");
    ASSERT_TRUE(saved.is_object());
    // The knight came with level 5's reward at level 1; every level bought is one more in the record,
    // and none passes the player's level.
    const int knight = saved["savedCount"][153].get<int>();
    EXPECT_EQ(knight, 1 + bought);
    EXPECT_LE(knight, std::stoi(m[1]));
    // Every spell level it learned in the book is in the record.
    const auto content = ContentRegistry::Shipped();
    int learned = 0;
    for (const auto& page : content->spells().pages)
        for (const auto& column : page.columns)
            for (const auto& card : column)
                learned += saved["keyInt"].value(card.key, 0);
    EXPECT_GE(learned, 1);
    EXPECT_EQ(learned, std::stoi(m[3]));
}

} // namespace

namespace {

// Within the first hour the player runs caves, opens chests, takes daily rewards and is reborn at level
// 50, then spends the diamonds in the rebirth shop; the summary says so and the record keeps what a
// rebirth keeps.
TEST_F(Autoplay, RunsCavesChestsAndDailyRewardsAndIsRebornAtLevelFifty) {
    const apptest::Outcome o = Play("r", "--seconds 3000 --seed 1");
    ASSERT_EQ(o.rc, 0) << o.err;
    const std::regex summary(
        R"(caves ([0-9]+)/([0-9]+), pickaxes [0-9]+, chests [0-9]+/([0-9]+), daily ([0-9]+), rebirths ([0-9]+), bonus levels ([0-9]+))");
    std::smatch m;
    const std::string last = o.out.substr(o.out.find("autoplay:"));
    ASSERT_TRUE(std::regex_search(last, m, summary)) << o.out;
    EXPECT_GE(std::stoi(m[2]), 1) << "a cave claimed";
    EXPECT_GE(std::stoi(m[3]), 1) << "a chest opened";
    EXPECT_GE(std::stoi(m[4]), 1) << "a daily reward taken";
    EXPECT_GE(std::stoi(m[5]), 1) << "reborn";
    EXPECT_GE(std::stoi(m[6]), 1) << "a bonus bought";
    const nlohmann::json saved = Export("r");
    ASSERT_TRUE(saved.is_object());
    const auto& ints = saved["keyInt"];
    EXPECT_EQ(ints.value("RebithCountSt", 1), 1 + std::stoi(m[5]));
    EXPECT_EQ(ints.value("MaxLevel", 0), std::stoi(m[6]));
    EXPECT_GE(ints.value("AchieveHike", 0), std::stoi(m[2])) << "expeditions count on through the rebirth";
    EXPECT_GE(ints.value("AchieveChest", 0), std::stoi(m[3]));
    EXPECT_LT(ints.value("Level", 0), 50) << "the new run starts again";
    // The tutorial it does not follow stays over through the rebirth, so nothing holds the places of the
    // new run: the spell book is open again and the spells the rebirth took are learned anew.
    EXPECT_EQ(ints.value("Guide", 0), 19);
    const auto content = ContentRegistry::Shipped();
    int learned = 0;
    for (const auto& page : content->spells().pages)
        for (const auto& column : page.columns)
            for (const auto& card : column)
                learned += ints.value(card.key, 0);
    EXPECT_GE(learned, 1);
}

// A new player who says yes to the tutorial: every step in the scene it is played in, the armory's
// purchase worn at the last one, and the tutorial's achievement.
TEST_F(Autoplay, FollowsTheTutorialFromAFreshStartThroughEveryStep) {
    const apptest::Outcome o = Play("t", "--seconds 1500 --seed 1 --tutorial");
    ASSERT_EQ(o.rc, 0) << o.err;
    const std::regex minute(R"(\[0:01:00\] .*, tutorial step [0-9]+ \(scenes [0-9 ]+\))");
    EXPECT_TRUE(std::regex_search(o.out, minute)) << o.out;
    EXPECT_NE(o.out.find("tutorial step 19 (scenes 1 2 3 5 7 8 9 10)\nsave data"), std::string::npos)
        << o.out;
    const nlohmann::json saved = Export("t");
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["keyInt"].value("Guide", 0), 19);
    EXPECT_EQ(saved["keyInt"].value("Step", -1), 0);
    int worn = 0;
    for (int place = 0; place < 7; ++place)
        worn += saved["savedItems"][static_cast<std::size_t>(place)].get<int>() != 0;
    EXPECT_GE(worn, 1) << "the armory's piece is worn";
    std::ifstream unlocked(root_ / "t" / "achievements.txt");
    const std::string ids((std::istreambuf_iterator<char>(unlocked)), std::istreambuf_iterator<char>());
    EXPECT_NE(ids.find("tapforge_ach_00060"), std::string::npos) << ids;
}

} // namespace
