// The early-game figures of a balance report, from small hand-made traces.

#include "app/BalanceReport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// A run that gains a level every `every` seconds up to `seconds`, dying at the given moments.
BalanceRun Steady(int every, int seconds, std::vector<int> deathsAt = {}) {
    // A point every 5 seconds from t = 5 on, so a run of 3600 seconds has 720 points and none at t
    // = 0.
    BalanceRun r{"casual", 1, {}};
    for (int t = 5; t <= seconds; t += 5) {
        // Deaths are a running total, as in a real trace: with moments 300 and 400, the point at
        // 300 counts 1 and the point at 400 counts 2.
        int deaths = 0;
        for (int d : deathsAt)
            deaths += d <= t ? 1 : 0;
        // Whole division makes the level steps: with 60 seconds a level, level 10 first shows at t
        // = 600 and level 30 at t = 1800.
        r.points.push_back({t, t / every, deaths, t / 2, std::to_string(t * 10)});
    }
    return r;
}

// Each failing case bends a steady run in one respect, so a target that is no longer checked turns
// up as a named case.
TEST(BalanceReportFigures, CasualTargetsHoldOnlyWhenEveryOneHolds) {
    struct Case {
        const char* what;
        BalanceRun run;
        bool met;
    };
    BalanceRun stall = Steady(60, 3600);
    // Level 20 held from 20:00 to 23:05, then the run goes on as before.
    for (TracePoint& p : stall.points)
        if (p.seconds >= 1200) p.level = p.seconds < 1385 ? 20 : p.seconds / 60;
    const std::vector<Case> cases{
        {"a level a minute for an hour", Steady(60, 3600), true},
        {"level 10 only at 10:05", Steady(60 + 1, 3600), false},
        {"one death before level 10", Steady(60, 3600, {300}), true},
        {"two deaths before level 10", Steady(60, 3600, {300, 400}), false},
        {"deaths after level 10 do not count there", Steady(60, 3600, {700, 800, 900}), true},
        {"a wait of 3:05 for a level", stall, false},
        {"a run that ends at level 25", Steady(60, 1500), false},
    };
    // The loop goes on after a mismatch, and the trace adds the case's name to the failure
    // message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BalanceReport::Figures(c.run).meetsCasualTargets, c.met);
    }
    // The death at 300 falls before level 10 at 600 and the one at 700 after it, which tells the
    // early count of 1 from the total of 2.
    const RunFigures f = BalanceReport::Figures(Steady(60, 3600, {300, 700}));
    EXPECT_EQ(f.secondsToLevel10, 600);
    EXPECT_EQ(f.secondsToLevel30, 1800);
    EXPECT_EQ(f.deathsBeforeLevel10, 1);
    EXPECT_EQ(f.longestWaitSeconds, 60);
    EXPECT_EQ(f.level, 60);
    EXPECT_EQ(f.deaths, 2);
    // Level 20 starts at 1200 and the next rise comes at 1385, where 1385 / 60 gives 23: a wait of
    // 185 seconds.
    EXPECT_EQ(BalanceReport::Figures(stall).longestWaitSeconds, 185);
}

TEST(BalanceReportFigures, HelpersShareIsTakenHourByHour) {
    // 100 damage a second; the helpers do none in the first hour, 20 a second in the second and 50 a
    // second in the half hour after it. Amounts beyond 64 bits change nothing.
    BalanceRun r = Steady(60, 9000);
    // Only the zeros after the 1 are appended below, which multiplies both amounts by the same
    // power of ten and leaves their ratio alone.
    const std::string big = "1000000000000000000000000";
    for (TracePoint& p : r.points) {
        // The total runs on without a jump: 20 * 3600 = 72000 at the end of the second hour, and
        // 72000 + 50 * 1800 = 162000 at 9000 seconds.
        const long helpers = p.seconds <= 3600   ? 0
                             : p.seconds <= 7200 ? 20L * (p.seconds - 3600)
                                                 : 72000 + 50L * (p.seconds - 7200);
        p.damage = std::to_string(100L * p.seconds) + big.substr(1);
        p.helperDamage = helpers ? std::to_string(helpers) + big.substr(1) : "0";
    }
    const RunFigures f = BalanceReport::Figures(r);
    // The last half hour gets an entry of its own. Its share is 90000 of 180000, while a share of
    // the whole run would be 162000 of 900000, or 18 %.
    ASSERT_EQ(f.helperShareByHour.size(), 3u);
    EXPECT_NEAR(f.helperShareByHour[0], 0.0, 1e-6);
    EXPECT_NEAR(f.helperShareByHour[1], 20.0, 1e-4);
    EXPECT_NEAR(f.helperShareByHour[2], 50.0, 1e-4);

    BalanceReport report;
    report.Add(r);
    BalanceRun other = r;
    other.seed = 2;
    for (TracePoint& p : other.points)
        p.helperDamage = "0";
    // The second hour's shares are now 20, 0 and 20 with the third run: the middle one is 20,
    // where an average would print 13.3.
    report.Add(other);
    BalanceRun third = r;
    third.seed = 3;
    report.Add(third);
    EXPECT_NE(report.Summary("x").find("casual: hour 1 0.0 % hour 2 20.0 % hour 3 50.0 %"), std::string::npos)
        << report.Summary("x");
}

TEST(BalanceReportTrace, ReadsAutoplayTracesAndRefusesBrokenOnes) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tapforge-trace-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to the reader.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    std::string error;
    const auto run = BalanceReport::ReadTrace(
        write("good.csv", "seconds,level,deaths,kills,gold,damage,helper_damage\n5,1,0,4,12,40,0\n"
                          "10,2,1,9,123456789012345678901234567890,90,7\n"),
        "keen", 3, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->player, "keen");
    EXPECT_EQ(run->seed, 3);
    ASSERT_EQ(run->points.size(), 2u);
    EXPECT_EQ(run->points[1].deaths, 1);
    // Thirty digits do not fit in 64 bits, so the amount has to come through as text, digit for
    // digit.
    EXPECT_EQ(run->points[1].gold, "123456789012345678901234567890");
    EXPECT_EQ(run->points[1].damage, "90");
    EXPECT_EQ(run->points[1].helperDamage, "7");

    // In turn: four columns, five columns, a letter after a digit, a letter for the level, and a
    // header with no rows.
    for (const char* broken : {"seconds,level,deaths,kills,gold,damage,helper_damage\n5,1,0,4\n",
                               "seconds,level,deaths,kills,gold,damage,helper_damage\n5,1,0,4,12\n",
                               "seconds,level,deaths,kills,gold,damage,helper_damage\n5,1,0,4,12,4x,0\n",
                               "seconds,level,deaths,kills,gold,damage,helper_damage\n5,x,0,4,1\n",
                               "seconds,level,deaths,kills,gold,damage,helper_damage\n"}) {
        SCOPED_TRACE(broken);
        // Cleared each time, or the message of the previous round could satisfy the check for the
        // file name.
        error.clear();
        EXPECT_FALSE(BalanceReport::ReadTrace(write("bad.csv", broken), "casual", 1, error));
        EXPECT_NE(error.find("bad.csv"), std::string::npos) << error;
    }
    EXPECT_FALSE(BalanceReport::ReadTrace(dir / "missing.csv", "casual", 1, error));
    std::filesystem::remove_all(dir);
}

} // namespace
