// Daily rewards: the new-day rule at each start (midnight, the turn of the year, days away, a clock set
// back), today's play time across a restart, the rows' unlock times, open-all, free and ad claims, and
// each row paid once a day, also across a quit.

#include "tests/idle/IdleFixture.hpp"

#include "core/CoreKeys.hpp"
#include "core/KeyShower.hpp"
#include "idle/EveryDayReward.hpp"
#include "idle/IdleKeys.hpp"
#include "platform/services/Random.hpp"

#include <gtest/gtest.h>

namespace {

// Plays days of the daily reward panel on a clock set by hand and checks which rows open and what
// a claim pays. OpenPanel builds three rows with a free and an ad button each, and the panel
// starts on the next frame. The play seconds come from TimeCountDown::instance, the draws from the
// scripted rng, and the ad gateway grants at once. Buffs are not applied but noted in grants. What
// was claimed is kept in the record, which Reopen carries into the next start.
constexpr int kRowItem = 101;

class DailyRewardTest : public ::testing::Test, public IdleFixture {
  protected:
    EveryDayReward* OpenPanel() {
        eng::Engine::BuildScope scope(he->engine());
        eng::GameObject* keys = eng::GameObject::Create("Keys");
        keys->tag = "Keys";
        keyText = Add<eng::Text>(keys);
        keys->AddComponent<KeyShower>();
        popup = eng::GameObject::Create("Reward");
        popup->SetActive(false);
        for (const char* child : {"Card", "Caption", "Picture"})
            Add<eng::Image>(eng::GameObject::Create(child, popup));
        eng::GameObject* obj = eng::GameObject::Create("Daily");
        panel = obj->AddComponentWith<EveryDayReward>([&](EveryDayReward& r) {
            r.item1 = {kRowItem, 102};
            // Uses the shipped buffs, so the index that reaches grants is a place in that list.
            const DailyContent shipped = DailyContent::Load(DailyContent::DefaultFile());
            r.item3 = std::vector<DailyBuff>(shipped.buffs.begin(), shipped.buffs.end());
            for (std::size_t i = 0; i < 3; ++i) {
                eng::GameObject* row = eng::GameObject::Create("Row" + std::to_string(i), obj);
                r.images[i] = Add<eng::Image>(eng::GameObject::Create("Icon", row));
                r.texts[i] = Add<eng::Text>(eng::GameObject::Create("Name", row));
                r.knopashki[i] = eng::GameObject::Create("Take", row)->AddComponent<eng::Button>();
                r.revardnieKnopashki[i] = eng::GameObject::Create("TakeAd", row)->AddComponent<eng::Button>();
            }
            r.timeText = Add<eng::Text>(eng::GameObject::Create("Time", obj));
            r.openAll = eng::GameObject::Create("OpenAll", obj)->AddComponent<eng::Button>();
            r.buyEffect = popup;
            r.grantBuff = [this](int index, float seconds) { grants.push_back({index, seconds}); };
        });
        return panel;
    }
    int Keys() { return inv().saveData.savedCount[ItemIds::Key]; }
    // A row counts as open only when the free button can be pressed and the ad button is shown.
    bool Open(int row) {
        return panel->knopashki[static_cast<std::size_t>(row)]->interactable &&
               panel->revardnieKnopashki[static_cast<std::size_t>(row)]->gameObject()->activeSelf();
    }

    // Declared before scoped, so that scoped is destroyed first and the default never points at a
    // dead generator.
    eng::Random rng{3};
    eng::ScopedDefaultRandom scoped{rng};
    EveryDayReward* panel = nullptr;
    eng::Text* keyText = nullptr;
    eng::GameObject* popup = nullptr;
    std::vector<std::pair<int, float>> grants;
};

TEST_F(DailyRewardTest, ANewDayBeginsAtTheFirstStartOfEachCalendarDay) {
    // The first start ever is a new day.
    he->Frame();
    EXPECT_EQ(inv().GetInt(IdleKeys::LastYear, 0), 2025);
    // The day is kept as a day of the year, 152 here. It falls from 365 to 1 at the new year, so
    // the year has to be stored with it.
    EXPECT_EQ(inv().GetInt(IdleKeys::LastDay, 0), Local(2025, 6, 1, 0).DayOfYear());
    EXPECT_EQ(TimeCountDown::instance->timeInSec, 0);

    struct Case {
        eng::DateTime at;
        bool newDay;
    } cases[] = {
        {Local(2025, 6, 1, 23, 59, 59), false}, // later the same day
        {Local(2025, 6, 2, 0, 0, 1), true},     // just past midnight
        {Local(2025, 6, 7, 9, 0), true},        // after days away
        {Local(2025, 6, 3, 9, 0), false},       // the clock set back: nothing resets
        {Local(2025, 12, 31, 22, 0), true},     {Local(2026, 1, 1, 0, 30), true}, // the turn of the year
        {Local(2026, 1, 1, 18, 0), false},
    };
    // The cases form a chain, each start judged against the days before it: 3 June is a step back
    // only because 7 June came first.
    for (const Case& c : cases) {
        // Only the presence of these keys is checked after the restart, not their value.
        inv().SetInt(IdleKeys::RewardThisDay, 213);
        inv().SetInt(IdleKeys::FirstRwdTaken, 213);
        inv().SetInt(IdleKeys::AllOpened, 213);
        he->RunFor(3.5); // three seconds played
        Reopen(c.at);
        he->Frame();
        SCOPED_TRACE(eng::FormatInvariant(c.at));
        EXPECT_EQ(!inv().HasKey(IdleKeys::FirstRwdTaken), c.newDay);
        EXPECT_EQ(!inv().HasKey(IdleKeys::RewardThisDay), c.newDay);
        EXPECT_EQ(!inv().HasKey(IdleKeys::AllOpened), c.newDay);
        if (c.newDay)
            EXPECT_EQ(TimeCountDown::instance->timeInSec, 0);
        else
            EXPECT_GE(TimeCountDown::instance->timeInSec, 3) << "today's play time comes back";
    }
}

TEST_F(DailyRewardTest, RowsUnlockAfterQuarterHalfAndAWholeHourOfPlay) {
    OpenPanel();
    he->Frame();
    // The counter held still, so each step shows exactly the seconds set.
    TimeCountDown::instance->gameObject()->SetActive(false);
    TimeCountDown::instance->timeInSec = 900;
    he->RunFor(1.1);
    EXPECT_FALSE(Open(0)) << "at exactly 900 seconds";
    // The limit has to be passed, not just reached: 900 seconds keep the first row shut and 901
    // open it, and the same goes for 1800 and 3600.
    for (auto [played, rows] : {std::pair{901, 1}, {1800, 1}, {1801, 2}, {3600, 2}, {3601, 3}}) {
        TimeCountDown::instance->timeInSec = played;
        he->RunFor(1.0);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Open(r), r < rows) << played << " row " << r;
    }
    // The last value set, 3601, is one hour and a second, hence the leading 01.
    EXPECT_EQ(panel->timeText->text.substr(0, 3), "01 ");
}

TEST_F(DailyRewardTest, OpenAllUnlocksEveryUntakenRowWithinASecond) {
    OpenPanel();
    he->Frame();
    panel->OpenAll();
    EXPECT_EQ(ads.requests, 1);
    EXPECT_FALSE(panel->openAll->interactable);
    he->RunFor(1.1);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(Open(r)) << r;
    EXPECT_TRUE(inv().HasKey(IdleKeys::AllOpened));
}

TEST_F(DailyRewardTest, FreeAndAdClaimsPayTheirRowsOnceADay) {
    he->Frame(); // today's start
    // Set after the first frame, because the start of a new day deletes this key.
    inv().SetInt(IdleKeys::AllOpened, 213);
    rng.ScriptInts({0, 1}); // row 0: the first item; row 2: the experience buff
    OpenPanel();
    he->RunFor(1.1);

    panel->OnButtonClick(0);
    EXPECT_EQ(inv().saveData.savedCount[kRowItem], 1);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(panel->images[0]->sprite, panel->uiMask);
    EXPECT_TRUE(panel->texts[0]->text.empty());
    // Neither button may pay the row again, so both are pressed.
    panel->OnButtonClick(0);
    panel->OnButtonAdClick(0);
    EXPECT_EQ(inv().saveData.savedCount[kRowItem], 1) << "taken today";

    panel->OnButtonAdClick(1);
    EXPECT_EQ(Keys(), 3) << "the ad pays three keys";
    EXPECT_EQ(keyText->text, "3");
    panel->OnButtonClick(2);
    EXPECT_EQ(grants, (std::vector<std::pair<int, float>>{{1, 1800.0f}}));

    // A quit and a start later the same day: every row stays taken, nothing pays twice.
    Reopen(Local(2025, 6, 1, 20, 0));
    OpenPanel();
    he->Frame();
    EXPECT_FALSE(panel->gameObject()->activeSelf())
        << "today's rows were shown: the panel waits for its control";
    panel->gameObject()->SetActive(true);
    // Stands in for the control that shows the panel: after hiding itself the panel has to be
    // activated and its count started by hand.
    panel->StartCount();
    he->RunFor(1.1);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(Open(r)) << r;
        panel->OnButtonClick(r);
        panel->OnButtonAdClick(r);
    }
    EXPECT_EQ(inv().saveData.savedCount[kRowItem], 1);
    EXPECT_EQ(Keys(), 3);
    // The grants list belongs to the fixture and not to the engine, so it still holds the first
    // day's entry after the restart.
    EXPECT_EQ(grants.size(), 1u);

    // The next day everything is new again, the draws too.
    rng.ScriptInts({1, 2});
    // The script is set before this restart, so the new day's draws find it: 1 for the first row
    // and 2 for the third.
    Reopen(Local(2025, 6, 2, 8, 0));
    OpenPanel();
    he->Frame();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->firstInd, 1);
    EXPECT_EQ(panel->thirdInd, 2);
    EXPECT_FALSE(panel->itemTaken[0]);
}

TEST_F(DailyRewardTest, ADoubledItemGoesToTheQueueWhenTheBagIsFull) {
    he->Frame();
    inv().SetInt(IdleKeys::AllOpened, 213);
    // Fills every place from 7 up, so the claimed item finds no room in the bag.
    for (int p = 7; p < inv().saveData.savedItems.Count(); ++p)
        inv().AddItem(1, 1, p);
    rng.ScriptInts({0, 0});
    OpenPanel();
    he->RunFor(1.1);
    panel->OnButtonAdClick(0);
    // The ad pays two of the item. Both are in the count at once, although the item itself waits
    // as one entry in the queue.
    EXPECT_EQ(inv().saveData.savedCount[kRowItem], 2);
    EXPECT_EQ(inv().saveData.cachedItems->Count(), 1);
    panel->OnButtonAdClick(2);
    EXPECT_EQ(grants, (std::vector<std::pair<int, float>>{{0, 3600.0f}}));
}

} // namespace
