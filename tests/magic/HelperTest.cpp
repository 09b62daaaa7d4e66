// Hired helpers: their table, buying levels by tap and by hold, and their actions in game time.

#include "magic/Helper.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "items/ItemCatalogue.hpp"
#include "items/ShopContent.hpp"
#include "magic/HelperStats.hpp"
#include "platform/engine/Time.hpp"
#include "progression/LevelRegards.hpp"
#include "tests/combat/CombatScene.hpp"
#include "tests/combat/SoundLog.hpp"
#include "tools/gen_balance/BalanceCurves.hpp"
#include "tools/gen_helpers/HelperCurves.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Binary mode keeps line ends untouched for the byte comparison. A file that cannot be opened
// gives an empty string, not an error, so the caller has to check.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HelperStats, RowsFillTheEightColumnsInOrderAndBadFieldsLeaveZeros) {
    HelperStats t;
    const auto warnings = t.Load("1;2;3;4;5;6;7;8\n"
                                 "9;x;11;12;13;14;15;16\n"
                                 "17;18;19\n"
                                 "-5;20;21;22;23;24;25;26\n"
                                 "27;28;29;30;31;32;33;34",
                                 "HelperStatic2");
    EXPECT_EQ(t.knifeDamage[0], 1);
    EXPECT_EQ(t.knifeCost[0], 2);
    EXPECT_EQ(t.magicHeal[0], 3);
    EXPECT_EQ(t.healCost[0], 4);
    EXPECT_EQ(t.assasinDamage[0], 5);
    EXPECT_EQ(t.assasinCost[0], 6);
    EXPECT_EQ(t.magicDamage[0], 7);
    EXPECT_EQ(t.magicCost[0], 8);
    EXPECT_EQ(t.knifeCost[1], 0) << "a field that does not parse leaves 0";
    EXPECT_EQ(t.magicHeal[1], 11);
    EXPECT_EQ(t.healCost[2], 0) << "a short line leaves its missing fields 0";
    EXPECT_EQ(t.knifeDamage[3], 0) << "a negative price or damage is refused";
    EXPECT_EQ(t.knifeDamage[4], 0) << "the text after the last line feed is not read";
    EXPECT_EQ(t.knifeDamage.size(), HelperStats::kRows);
    EXPECT_THAT(warnings,
                ElementsAre(HasSubstr("HelperStatic2 line 2 (row 1), field 2: \"x\" is not a number"),
                            HasSubstr("HelperStatic2 line 3 (row 2): 3 fields, expected 8"),
                            HasSubstr("HelperStatic2 line 4 (row 3), field 1: \"-5\" is negative"),
                            HasSubstr("line 5 (row 4): no line feed at the end")));
}

// A helper handed out before its start level would show a level above the player's and strike with the
// figures of that level, far beyond the player's own taps.
TEST(HelperKinds, NoRewardAndNoShopOfferGivesAHelperBeforeItsStartLevel) {
    const std::vector<InventoryItem> items = ItemCatalogue::LoadDefault();
    // Gives -1 for an id of 0 or less, an id past the catalogue's end and an item that is not a
    // helper, so ids from the tables can be passed unchecked.
    const auto startOf = [&](int id) {
        return id > 0 && static_cast<std::size_t>(id) < items.size()
                   ? Helper::StartLevelOf(items[static_cast<std::size_t>(id)].name)
                   : -1;
    };
    const ShopContent shop = ShopContent::Load(ShopContent::DefaultFile());
    ASSERT_EQ(shop.helpers.size(), 4u);
    for (const ShopOffer& offer : shop.helpers) {
        SCOPED_TRACE("shop offer of item " + std::to_string(offer.id));
        ASSERT_GE(startOf(offer.id), 0) << "every offer of the helpers' section is a helper";
        EXPECT_GE(offer.level, startOf(offer.id));
    }
    const auto regards = LevelRegards::Load(LevelRegards::DefaultFile(), static_cast<int>(items.size()));
    int helpersGiven = 0;
    for (std::size_t level = 0; level < regards.size(); ++level)
        for (int id : regards[level].idItem) {
            if (startOf(id) < 0) continue;
            ++helpersGiven;
            EXPECT_GE(static_cast<int>(level), startOf(id)) << "item " << id;
        }
    // Without this count the loop would also pass when it finds no helper, for instance after a
    // rename that makes StartLevelOf answer -1.
    EXPECT_EQ(helpersGiven, 4);
    EXPECT_EQ(Helper::StartLevelOf("Helper Warrior"), 160);
    EXPECT_EQ(Helper::StartLevelOf("Iron Helmet"), -1);
}

// Compares the shipped table byte for byte with a fresh run of the generator, so a change to its
// curves means writing the file again.
TEST(HelperStats, CommittedTableIsTheGeneratorsOutputAndKeepsPace) {
    const std::filesystem::path file =
        std::filesystem::path(TAPFORGE_ASSET_DIR) / "resources" / "HelperStatic2";
    const std::string committed = ReadFile(file);
    ASSERT_FALSE(committed.empty()) << file;
    // On a mismatch, regenerate with: gen_helpers assets/resources/HelperStatic2
    EXPECT_TRUE(committed == helpers::GenerateTable(balance::GenerateTable()));
    HelperStats t;
    ASSERT_THAT(t.Load(committed), IsEmpty());
    // Row 0 is left out, and the loop stops before the last row because the body reads row c + 1.
    for (std::size_t c = 1; c + 1 < HelperStats::kRows; ++c) {
        SCOPED_TRACE("row " + std::to_string(c));
        // Nothing is free, and every level bought makes the helper stronger or no weaker.
        for (const auto* col : {&t.knifeCost, &t.healCost, &t.assasinCost, &t.magicCost})
            ASSERT_GT((*col)[c], 0);
        for (const auto* col : {&t.knifeDamage, &t.magicHeal, &t.assasinDamage, &t.magicDamage})
            ASSERT_GE((*col)[c + 1], (*col)[c]);
    }
}

// A helper card in a tiny battle: the table, the wallet, a player and a target.
class HelperTest : public ::testing::Test, public CombatScene {
  protected:
    // Fills all rows with figures that are easy to trace: damage is 100 plus the row, a heal is 50
    // and a level costs 10. AddHelper hands the card neither table nor wallet, so both must be in
    // the scene before it.
    HelperTest() {
        eng::GameObject* hsObj = eng::GameObject::Create("HS");
        hsObj->tag = "HS";
        hs = hsObj->AddComponent<HelperStats>();
        for (std::size_t c = 0; c < HelperStats::kRows; ++c) {
            const BigAmount n(static_cast<long>(c));
            hs->knifeDamage[c] = hs->assasinDamage[c] = hs->magicDamage[c] = BigAmount(100) + n;
            hs->magicHeal[c] = BigAmount(50);
            hs->knifeCost[c] = hs->healCost[c] = hs->assasinCost[c] = hs->magicCost[c] = BigAmount(10);
        }
        eng::GameObject* msObj = eng::GameObject::Create("MS");
        msObj->tag = "MS";
        ms = msObj->AddComponent<MoneySystem>();
        eng::Time::SetTimeScale(1.0f);
    }
    // The time scale outlives a test, and the hold test ends with it at 0, so it is put back for
    // whatever runs next.
    ~HelperTest() override { eng::Time::SetTimeScale(1.0f); }

    // Stores the held count before the card exists, then runs a frame so the card starts and fills
    // its texts. count_ and price_ are replaced on each call and point to the card added last.
    Helper* AddHelper(const std::string& kind, int id, int count, float interval = 2.0f) {
        inv().saveData.savedCount.Set(id, count);
        eng::GameObject* card = eng::GameObject::Create(kind);
        count_ = card->AddComponent<eng::Text>();
        price_ = card->AddComponent<eng::Text>();
        Helper* h = card->AddComponentWith<Helper>([&](Helper& c) {
            c.item.name = kind;
            c.id = id;
            c.timeToAtack = interval;
            c.countText = count_;
            c.priceText = price_;
            c.setAchieve = [this](int a) { achievements.push_back(a); };
        });
        Frame();
        return h;
    }
    void Gold(int amount) { inv().SetString(CoreKeys::Money, std::to_string(amount)); }
    int Held(int id) { return inv().saveData.savedCount[id]; }

    HelperStats* hs = nullptr;
    MoneySystem* ms = nullptr;
    eng::Text* count_ = nullptr;
    eng::Text* price_ = nullptr;
    std::vector<int> achievements;
    SoundLog sounds;
};

// The knight's shown level equals its held count, so 9 may grow to the player's 10 and no further.
// The buy takes 10 of 1000 gold and reads damage from row 10: 100 + 10 = 110.
TEST_F(HelperTest, ABuyStopsAtThePlayersLevelAndAtTheLastLevel) {
    inv().SetInt(CoreKeys::Level, 10);
    Gold(1000);
    Helper* knight = AddHelper("Helper Knight", 153, 9);
    EXPECT_EQ(count_->text, "9");
    EXPECT_TRUE(knight->UpStats());
    EXPECT_EQ(Held(153), 10);
    EXPECT_EQ(count_->text, "10");
    EXPECT_EQ(ms->GetMoney(), 990);
    EXPECT_EQ(knight->dmg, 110);
    sounds.played.clear();
    EXPECT_FALSE(knight->UpStats()) << "the shown level may not pass the player's";
    EXPECT_EQ(Held(153), 10);
    EXPECT_EQ(ms->GetMoney(), 990);
    EXPECT_THAT(sounds.played, ElementsAre("Click"));
}

// The healer shows its held count plus 80: 919 reads as 999, and 920 is level 1000. The buy that
// gets there reports achievement 9; the refused one after it must not repeat it.
TEST_F(HelperTest, TheHealerReachesLevelThousandOnceAndShowsMaxAfterARestart) {
    inv().SetInt(CoreKeys::Level, 1000);
    Gold(1000);
    Helper* healer = AddHelper("Helper Heal", 154, 919);
    EXPECT_EQ(count_->text, "999");
    EXPECT_TRUE(healer->UpStats());
    EXPECT_EQ(Held(154), 920);
    EXPECT_THAT(achievements, ElementsAre(9));
    EXPECT_EQ(count_->text, "max");
    EXPECT_EQ(price_->text, "abs");
    EXPECT_FALSE(healer->UpStats());
    EXPECT_EQ(Held(154), 920);
    EXPECT_THAT(achievements, ElementsAre(9));

    // A second card on the same stored count stands for the restart. count_ and price_ now belong
    // to it, so "max" has to come from its start, without a buy.
    Helper* again = AddHelper("Helper Heal", 154, 920);
    EXPECT_EQ(count_->text, "max");
    EXPECT_EQ(price_->text, "abs");
    EXPECT_FALSE(again->UpStats());
}

TEST_F(HelperTest, TooLittleGoldRefusesAndChangesNothing) {
    inv().SetInt(CoreKeys::Level, 100);
    Gold(9);
    Helper* mage = AddHelper("Helper Mage", 156, 3);
    // The mage shows its held count plus 240, so 3 reads as 243.
    EXPECT_EQ(count_->text, "243");
    EXPECT_FALSE(mage->UpStats());
    EXPECT_EQ(Held(156), 0 + 3);
    EXPECT_EQ(ms->GetMoney(), 9);
    EXPECT_TRUE(sounds.Heard("Click"));
}

// All rows hold 999, so the helper's level has no influence. The spell level is stored before each
// card is added, because dmg is read right after the card's start.
TEST_F(HelperTest, TheBoostSpellRaisesDamageAndStopsAtItsLastLevel) {
    for (std::size_t c = 0; c < HelperStats::kRows; ++c)
        hs->knifeDamage[c] = BigAmount(999);
    struct Case {
        int spell5;
        int dmg;
    };
    // The result is cut to a whole number: level 3 adds 20 percent, 999 * 1.2 = 1198.8, giving
    // 1198, and level 4 adds 30 percent, 1298.7, giving 1298. Level 9 counts as 4 and -2 as 0.
    for (const Case& c : {Case{0, 999}, Case{3, 1198}, Case{4, 1298}, Case{9, 1298}, Case{-2, 999}}) {
        SCOPED_TRACE("Spell5 " + std::to_string(c.spell5));
        inv().SetInt(CombatKeys::Spell5, c.spell5);
        EXPECT_EQ(AddHelper("Helper Knight", 153, 5)->dmg, c.dmg);
    }
}

TEST_F(HelperTest, HoldingBuysAfterHalfASecondAndThenEveryTwentiethUntilTheGoldRunsOut) {
    inv().SetInt(CoreKeys::Level, 1000);
    Gold(55); // five levels at 10
    Helper* knight = AddHelper("Helper Knight", 153, 1);
    eng::Time::SetTimeScale(0.0f); // a frozen game still sells
    eng::PointerEventData press;
    knight->OnPointerDown(press);
    RunFor(0.45);
    EXPECT_EQ(Held(153), 1) << "nothing before half a second";
    RunFor(0.07);
    EXPECT_EQ(Held(153), 2);
    RunFor(0.05);
    EXPECT_EQ(Held(153), 3);
    sounds.played.clear();
    RunFor(1.0);
    EXPECT_EQ(Held(153), 6) << "the gold bought five levels";
    EXPECT_EQ(ms->GetMoney(), 5);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "Click"), 1)
        << "one refusal ends the run";
    knight->OnPointerUp(press);
    // With 5 gold left a buy would be refused anyway, so it is the Click count, still 1, that
    // shows the tap did not even try.
    knight->Tap(); // the click that ends the hold buys nothing more
    EXPECT_EQ(Held(153), 6);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "Click"), 1);

    Gold(100);
    // Released at 0.2 s, before the hold has bought anything, so the click may buy. The second
    // that follows shows the hold does not run on after the release.
    knight->OnPointerDown(press);
    RunFor(0.2);
    knight->OnPointerUp(press);
    knight->Tap(); // a short tap buys one level through the click alone
    RunFor(1.0);
    EXPECT_EQ(Held(153), 7);
}

// A bonus of 25 cuts the interval by a quarter, from 2.0 to 1.5 s, so strikes fall near 1.5 and
// 3.0 s: none by 1.4, one by 1.6, two by 3.1. Damage is row 5: 100 + 5 = 105.
TEST_F(HelperTest, StrikesComeEveryIntervalOfGameTimeAndHoldWhileTheGameIsStopped) {
    inv().SetInt(CombatKeys::RebithSeven, 25);
    Enemy* target = AddTarget();
    int hits = 0;
    target->wasDamaged = [&](const BigAmount& d) {
        ++hits;
        EXPECT_EQ(d, 105);
    };
    Helper* knight = AddHelper("Helper Knight", 153, 5, 2.0f);
    EXPECT_FLOAT_EQ(knight->timeToAtack, 1.5f);
    RunFor(1.4);
    EXPECT_EQ(hits, 0);
    RunFor(0.2);
    EXPECT_EQ(hits, 1);
    RunFor(1.5);
    EXPECT_EQ(hits, 2);

    // Three ways of holding strikes are tried in turn, each lifted before the next. They last 20 s
    // together, and the single hit in the 1.6 s afterwards shows that missed strikes are not made
    // up.
    eng::Time::SetTimeScale(0.0f);
    RunFor(10.0);
    EXPECT_EQ(hits, 2) << "no strike while the clock is halted";
    eng::Time::SetTimeScale(1.0f);
    Player::gameStops = true;
    RunFor(5.0);
    EXPECT_EQ(hits, 2) << "nor while the game is stopped";
    Player::gameStops = false;
    CombatEffects::canAttack = false;
    RunFor(5.0);
    EXPECT_EQ(hits, 2) << "nor while the tutorial talks";
    CombatEffects::canAttack = true;
    RunFor(1.6);
    EXPECT_EQ(hits, 3);

    target->helpersDoNotAttack = true;
    RunFor(3.0);
    EXPECT_EQ(hits, 3);
}

// A bonus of 150 would give 2.0 * (1 - 1.5) = -1.0 s, but the interval stops at 0.2 s. Two seconds
// then hold at most 2.0 / 0.2 = 10 actions; the lower bound of 6 leaves room for frame length.
TEST_F(HelperTest, AFullRebirthBonusLeavesAnIntervalAndOneActionAFrameAtMost) {
    inv().SetInt(CombatKeys::RebithSeven, 150);
    Enemy* target = AddTarget();
    int hits = 0;
    target->wasDamaged = [&](const BigAmount&) { ++hits; };
    Helper* mage = AddHelper("Helper Mage", 156, 1, 2.0f);
    EXPECT_NEAR(mage->timeToAtack, 0.2f, 1e-6f);
    RunFor(2.0);
    EXPECT_GE(hits, 6);
    EXPECT_LE(hits, 10);
}

TEST_F(HelperTest, TheHealerHealsTheLivingAndNeverTheFallen) {
    Player* pl = AddPlayer();
    Frame();
    Player::gameStops = false; // the battle has begun
    // The heal brings 10 up to 60, so maxHp has to be above that, or a cap could not be told from
    // the heal.
    ASSERT_GT(pl->maxHp, 60);
    pl->hp = BigAmount(10);
    AddHelper("Helper Heal", 154, 1, 1.0f);
    RunFor(1.1);
    EXPECT_EQ(pl->hp, 60);
    pl->hp = BigAmount(0); // fallen; the death screen is up and has not stopped the game yet
    RunFor(3.0);
    EXPECT_EQ(pl->hp, 0);
}

TEST_F(HelperTest, AHelperNotHiredHidesItsCardAndDoesNothing) {
    Enemy* target = AddTarget();
    int hits = 0;
    target->wasDamaged = [&](const BigAmount&) { ++hits; };
    Helper* knight = AddHelper("Helper Knight", 153, 0);
    // A held count of 0 means not hired. The 5.0 s that follow would cover two strikes at the 2.0
    // s interval.
    EXPECT_FALSE(knight->gameObject()->activeSelf());
    RunFor(5.0);
    EXPECT_EQ(hits, 0);
}

} // namespace
