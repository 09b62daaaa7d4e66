#include "core/BalanceTable.hpp"
#include "core/GameManager.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/Resources.hpp"
#include "tools/gen_balance/BalanceCurves.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// A line whose every field differs, so a value landing in the wrong array shows.
std::string Row(int level) {
    std::ostringstream s;
    s << "lvl" << level;
    for (int f = 1; f <= 10; ++f)
        s << ';' << level * 100 + f;
    return s.str() + "\n";
}

TEST(BalanceTable, FillsEachArrayFromItsColumn) {
    BalanceTable t;
    const auto warnings =
        t.Load(Row(0) + Row(1) + "x; 9 ;8\r;7;6;5;4;3;2;1;123456789012345678901234567890\r\n");
    EXPECT_THAT(warnings, IsEmpty());
    EXPECT_EQ(t.expForLevel[1], 101);
    EXPECT_EQ(t.hpForLevel[1], 102);
    EXPECT_EQ(t.damageForLevel[1], 103);
    EXPECT_EQ(t.mobHealthForLevel[1], 104);
    EXPECT_EQ(t.mobDamageForLevel[1], 105);
    EXPECT_EQ(t.mobExpForLevel[1], 106);
    EXPECT_EQ(t.mobGoldForLevel[1], 107);
    EXPECT_EQ(t.critChanceForLevel[1], 108);
    EXPECT_EQ(t.critMultForLevel[1], 109);
    EXPECT_EQ(t.playerPassiveHpForLevel[1], 110);
    // Blanks and carriage returns around numbers are fine.
    EXPECT_EQ(t.expForLevel[2], 9);
    EXPECT_EQ(t.hpForLevel[2], 8);
    EXPECT_EQ(t.playerPassiveHpForLevel[2].ToString(), "123456789012345678901234567890");
    // Lines not in the text leave their entries 0; array lengths are fixed.
    EXPECT_EQ(t.expForLevel[3], 0);
    EXPECT_THAT(t.expForLevel, SizeIs(1002));
    EXPECT_THAT(t.critMultForLevel, SizeIs(30));
}

TEST(BalanceTable, CriticalColumnsAreReadOnlyForTheFirstThirtyLevels) {
    std::string text;
    for (int i = 0; i < 32; ++i)
        text += Row(i);
    BalanceTable t;
    EXPECT_THAT(t.Load(text), IsEmpty());
    EXPECT_THAT(t.critChanceForLevel, SizeIs(30));
    EXPECT_EQ(t.critChanceForLevel[29], 2908);
    EXPECT_EQ(t.critMultForLevel[29], 2909);
    EXPECT_EQ(t.expForLevel[31], 3101); // the rest of line 31 is read
}

TEST(BalanceTable, WithoutAFinalLineFeedTheLastLineIsLost) {
    BalanceTable t;
    std::string text = Row(0) + Row(1);
    text.pop_back();
    const auto warnings = t.Load(text);
    EXPECT_EQ(t.expForLevel[0], 1);
    EXPECT_EQ(t.expForLevel[1], 0);
    EXPECT_EQ(t.critChanceForLevel[1], 0);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("line 2 (level 1): no line feed")));
}

TEST(BalanceTable, BadFieldsReadAsZeroAndAreReportedWithLineAndField) {
    BalanceTable t;
    const auto warnings = t.Load(Row(0) + "a;1a;2;;4;5;6;7;99999999999;9;10\n" + "b;1;2;3\n" + Row(3));
    EXPECT_EQ(t.expForLevel[1], 0); // "1a"
    EXPECT_EQ(t.hpForLevel[1], 2);
    EXPECT_EQ(t.damageForLevel[1], 0);     // empty
    EXPECT_EQ(t.critChanceForLevel[1], 0); // beyond 32 bits
    EXPECT_EQ(t.critMultForLevel[1], 9);
    EXPECT_EQ(t.damageForLevel[2], 3); // a short line keeps what it has
    EXPECT_EQ(t.mobHealthForLevel[2], 0);
    EXPECT_EQ(t.expForLevel[3], 301); // and loading goes on
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("line 2 (level 1), field 1: \"1a\""),
                                      HasSubstr("line 2 (level 1), field 3: \"\""),
                                      HasSubstr("line 2 (level 1), field 8: \"99999999999\" is not a 32-bit"),
                                      HasSubstr("line 3 (level 2): 4 fields, expected 11")));
}

TEST(BalanceTable, LinesBeyondTheLastLevelAreIgnored) {
    std::string text;
    for (int i = 0; i < 1004; ++i)
        text += Row(i);
    BalanceTable t;
    const auto warnings = t.Load(text);
    EXPECT_EQ(t.expForLevel[1001], 100101);
    EXPECT_THAT(t.expForLevel, SizeIs(1002));
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("line 1003 (level 1002): more than 1002"),
                                      HasSubstr("line 1004 (level 1003): more than 1002")));
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::filesystem::path kCommitted =
    std::filesystem::path(TAPFORGE_ASSET_DIR) / "resources" / "Delvorian160421";

TEST(BalanceContent, CommittedTableIsTheGeneratorsOutput) {
    const std::string committed = ReadFile(kCommitted);
    ASSERT_FALSE(committed.empty()) << kCommitted;
    // On a mismatch, regenerate with: gen_balance assets/resources/Delvorian160421
    EXPECT_TRUE(committed == balance::GenerateTable()) << "the committed table differs from the generator";
}

// Properties the curves were tuned for; a change of the generator that breaks the pacing shows here.
TEST(BalanceContent, PacingHoldsOverAllLevels) {
    BalanceTable t;
    ASSERT_THAT(t.Load(ReadFile(kCommitted)), IsEmpty());
    for (std::size_t L = 0; L <= 1000; ++L) {
        SCOPED_TRACE("level " + std::to_string(L));
        // A fresh player with tracks at the level kills an ordinary enemy in a handful of taps.
        const BigAmount taps = (t.mobHealthForLevel[L] + t.damageForLevel[L] - 1) / t.damageForLevel[L];
        EXPECT_GE(taps, 4);
        EXPECT_LE(taps, 8);
        // A strike takes a small share of a player who buys health, a large one of a player who does not.
        const BigAmount upgraded = t.playerPassiveHpForLevel[L] + t.hpForLevel[L];
        const BigAmount neglected = t.playerPassiveHpForLevel[L] + t.hpForLevel[0];
        EXPECT_LE(t.mobDamageForLevel[L] * 100 / upgraded, 8);
        EXPECT_GE(t.mobDamageForLevel[L] * 100 / neglected, L >= 40 ? 12 : 4);
        // Levels come quickly at first and slow down: a level takes 3 ordinary kills at the start, 2
        // more with every level up to 50 and 3 more after it (a casual hour ends in the forties, the
        // fastest tapper's below level 100).
        const auto kills =
            static_cast<std::int64_t>(3 + 2 * std::min<std::size_t>(L, 50) + 3 * (L > 50 ? L - 50 : 0));
        EXPECT_EQ(t.expForLevel[L] % t.mobExpForLevel[L], 0);
        EXPECT_EQ(t.expForLevel[L] / t.mobExpForLevel[L], kills);
        if (L > 0) {
            EXPECT_GT(t.damageForLevel[L], t.damageForLevel[L - 1]);
            EXPECT_GT(t.mobGoldForLevel[L], t.mobGoldForLevel[L - 1]);
        }
    }
    for (std::size_t k = 1; k < 30; ++k) {
        EXPECT_GT(t.critChanceForLevel[k], t.critChanceForLevel[k - 1]);
        EXPECT_GT(t.critMultForLevel[k], t.critMultForLevel[k - 1]);
    }
    // Late amounts need the long suffixes.
    EXPECT_THAT(MoneySystem::ValueToUI(t.damageForLevel[1000].ToString()),
                testing::MatchesRegex("[0-9]+,[0-9][0-9]a[b-z]"));
    EXPECT_THAT(MoneySystem::ValueToUI(t.mobGoldForLevel[1000].ToString()),
                testing::MatchesRegex("[0-9]+,[0-9][0-9]a[b-z]"));
}

class GameManagerTest : public ::testing::Test {
  protected:
    GameManagerTest() {
        std::filesystem::create_directories(dir_);
        eng::Resources::SetRoot(dir_);
    }
    ~GameManagerTest() override {
        eng::Resources::ResetRoot();
        std::filesystem::remove_all(dir_);
    }
    void WriteTable(const std::string& text) {
        std::ofstream(dir_ / "Delvorian160421", std::ios::binary) << text;
    }

    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() /
        ("tapforge-gm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<eng::MobileDebugLogger> log_ = std::make_shared<eng::MobileDebugLogger>();
    eng::DebugManager debug_{log_, true};
    eng::HeadlessEngine world_;
};

TEST_F(GameManagerTest, LoadsTheResourceWhenCreatedAndStaysTheOnlyOne) {
    WriteTable(Row(0) + "x;1a;2;3;4;5;6;7;8;9;10\n");
    auto* first = eng::GameObject::Create("GM")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::instance, first);
    EXPECT_EQ(first->expForLevel[0], 1);
    EXPECT_EQ(first->hpForLevel[1], 2);
    EXPECT_THAT(log_->text, HasSubstr("<color = yellow>Delvorian160421 line 2 (level 1), field 1: \"1a\""));
    EXPECT_TRUE(first->gameObject()->survivesSceneLoad());

    eng::GameObject* second = eng::GameObject::Create("GM2");
    second->AddComponent<GameManager>();
    eng::Ref<eng::GameObject> secondRef(second);
    world_.Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::instance, first);

    eng::GameObject::Destroy(first->gameObject());
    world_.Frame();
    EXPECT_EQ(GameManager::instance, nullptr);
}

TEST_F(GameManagerTest, MissingResourceIsLoggedAndLeavesZeros) {
    auto* gm = eng::GameObject::Create("GM")->AddComponent<GameManager>();
    EXPECT_EQ(gm->expForLevel[0], 0);
    EXPECT_THAT(gm->expForLevel, SizeIs(1002));
    EXPECT_THAT(log_->text, HasSubstr("<color = red>Delvorian160421: resource not found"));
}

} // namespace
