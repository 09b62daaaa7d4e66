// The balance report, through the real binary: runs side by side, then the table, chart and summary.

#include "AppTestSupport.hpp"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace {

class Balance : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(apptest::Bin().empty()) << "TAPFORGE_BIN is not set";
        root_ = std::filesystem::temp_directory_path() /
                ("tapforge-balance-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(Balance, WritesTableChartAndSummaryForEveryRun) {
    const auto out = root_ / "report";
    // Two minutes of two seeds for every profile.
    const apptest::Outcome o =
        apptest::RunGame("", "balance --hours 0.034 --seeds 2 --out '" + out.string() + "'", root_);
    ASSERT_EQ(o.rc, 0) << o.out << o.err;

    const std::string table = apptest::ReadFile(out / "balance.csv");
    ASSERT_EQ(table.rfind("player,seed,seconds,level,deaths,kills,gold,damage,helper_damage\n", 0), 0u)
        << table.substr(0, 200);
    for (const char* run : {"casual,1,", "casual,2,", "keen,1,", "keen,2,", "limit,1,", "limit,2,"}) {
        // A line every 5 s of the 122 s: the last one at 120 s, with progress made and damage counted.
        const std::regex last(std::string("\n") + run +
                              R"(120,([0-9]+),[0-9]+,([0-9]+),[0-9]+,[1-9][0-9]*,[0-9]+\n)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(table, m, last)) << run;
        EXPECT_GT(std::stoi(m[1].str()), 1) << run;
        EXPECT_GT(std::stoi(m[2].str()), 5) << run;
    }
    // The same seed plays the same game whether run alone or beside others.
    const apptest::Outcome alone =
        apptest::RunGame("",
                         "--headless --autoplay --seconds 120 --seed 2 --player keen --data-dir '" +
                             (root_ / "alone").string() + "'",
                         root_);
    ASSERT_EQ(alone.rc, 0) << alone.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(table, m, std::regex(R"(\nkeen,2,120,([0-9]+),([0-9]+),([0-9]+),)")));
    const std::regex minute2(R"(\[0:02:00\] level )" + m[1].str() +
                             ", gold [^,]+(,[0-9]+[A-Za-z]*)?, kills " + m[3].str() + ", deaths " +
                             m[2].str() + "(, [^\n]*)?\n");
    EXPECT_TRUE(std::regex_search(alone.out, minute2)) << alone.out;

    const apptest::Picture chart = apptest::LoadPng(out / "balance.png");
    ASSERT_TRUE(chart.ok());
    EXPECT_EQ(chart.w, 720);
    EXPECT_EQ(chart.h, 1280);

    const std::string summary = apptest::ReadFile(out / "summary.txt");
    EXPECT_EQ(summary, o.out.substr(0, summary.size()));
    EXPECT_NE(summary.find("6 runs"), std::string::npos) << summary;
    // Two minutes cannot show an hour's targets.
    EXPECT_NE(summary.find("met for 0 of 2 seeds"), std::string::npos) << summary;
    EXPECT_NE(summary.find("keen: hour 1 "), std::string::npos) << summary;
}

TEST_F(Balance, RefusesAnUnknownPlayerAndWantsAFolder) {
    EXPECT_EQ(
        apptest::RunGame(
            "", "balance --hours 0.01 --seeds 1 --player robot --out '" + (root_ / "r").string() + "'", root_)
            .rc,
        2);
    EXPECT_NE(apptest::RunGame("", "balance --hours 0.01 --seeds 1", root_).rc, 0);
}

} // namespace
