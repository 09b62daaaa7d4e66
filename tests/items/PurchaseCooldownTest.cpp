// Pickaxe tiers and the offer that locks until 09:00: the tiers' caves and hand picture, the lock's end
// across 09:00, midnight, the turn of the year, a closed game and a changed time zone, and the ad
// unlock's once-per-lock and 90-second rules.

#include "tests/items/CharacterFixture.hpp"

#include "core/AchievementSignal.hpp"
#include "items/AdUnblockButton.hpp"
#include "items/ItemsKeys.hpp"
#include "items/PicAxeBuy.hpp"
#include "items/PicAxeManager.hpp"
#include "items/ShopReload.hpp"
#include "items/UnlockByKay.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Time.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <gtest/gtest.h>

namespace {

using eng::DateTime;

// Local time, because the lock's nine o'clock is the player's own.
DateTime Local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, eng::DateTimeKind::Local);
}

// Builds the counter on a clock the test sets by hand. The saves outlive the counter object, which
// is how the tests act out a closed and reopened game.
class PurchaseCooldownTest : public ::testing::Test, public CharacterFixture {
  protected:
    // A counter of `canBuy` purchases under the prefix "Deal"; its events count what they were told.
    WhaitUntilBuy* Counter(int canBuy = 3) {
        eng::Engine::BuildScope scope(he.engine());
        eng::GameObject* obj = eng::GameObject::Create("Deal");
        text = Add<eng::Text>(eng::GameObject::Create("Time", obj));
        return obj->AddComponentWith<WhaitUntilBuy>([&](WhaitUntilBuy& w) {
            w.name = "Deal";
            w.canBuy = canBuy;
            w.timeText = text;
            w.startEvent = [this] { ++starts; };
            w.endEvent = [this] { ++ends; };
        });
    }
    // Acts out a restart: the object goes, the saves stay. The tallies are cleared before the new
    // counter is built, because the tests read starts and ends right after this call without
    // another frame. The caller's pointer is replaced, as the old one is dead.
    void Reopen(WhaitUntilBuy*& counter) {
        eng::GameObject::Destroy(counter->gameObject());
        he.Frame();
        starts = ends = 0;
        counter = Counter();
    }
    // The default of -99 tells a missing key from a stored 0.
    int Stored(const char* suffix, int absent = -99) {
        return inv().GetInt(SaveKey{std::string("Deal") + suffix}, absent);
    }

    eng::Text* text = nullptr;
    int starts = 0, ends = 0;
};

// The stored Day is the day of the year on which the lock ends, so it falls back to 1 over New
// Year. From 09:15 there are 23 h 45 min to the next nine o'clock: 82800 + 2700 = 85500 seconds.
// At exactly 09:00 the lock already runs a full day.
TEST_F(PurchaseCooldownTest, TheLockEndsAtTheNextNineOClock) {
    struct Case {
        DateTime start;
        int secondsLeft;
        int day;
    } cases[] = {
        {Local(2025, 4, 10, 8, 30), 1800, 100},             // before 09:00: today's (day 100)
        {Local(2025, 4, 10, 9, 15), 23 * 3600 + 2700, 101}, // from 09:00 on: tomorrow's
        {Local(2025, 4, 10, 9, 0), 24 * 3600, 101},
        {Local(2025, 12, 31, 10, 0), 23 * 3600, 1}, // over the turn of the year
        {Local(2025, 12, 31, 8, 0), 3600, 365},
        {Local(2024, 12, 31, 23, 0), 10 * 3600, 1}, // the last day of a leap year
    };
    for (const Case& c : cases) {
        he.clock().SetLocalNow(c.start);
        WhaitUntilBuy* w = Counter(3);
        he.Frame();
        // The third purchase reaches canBuy and starts the lock.
        for (int i = 0; i < 3; ++i)
            w->IncreaseCount();
        SCOPED_TRACE(eng::FormatInvariant(c.start));
        EXPECT_TRUE(w->locked());
        EXPECT_EQ(w->SecondsLeft(), c.secondsLeft);
        EXPECT_EQ(Stored("Day"), c.day);
        EXPECT_EQ(starts, 1);
        he.Frame();
        EXPECT_EQ(text->text, WhaitUntilBuy::TextToTime(c.secondsLeft));
        // Each case uses the same "Deal" keys, so the lock and the used mark must be cleared here
        // or the next counter would start from them.
        w->StopDecreasing();
        inv().DeleteKey(SaveKey{"DealUsed"});
        eng::GameObject::Destroy(w->gameObject());
        he.Frame();
        starts = ends = 0;
    }
}

TEST_F(PurchaseCooldownTest, AClosedGameReopensOnTheOfferAsTheClockSays) {
    he.clock().SetLocalNow(Local(2025, 4, 10, 9, 15));
    WhaitUntilBuy* w = Counter();
    he.Frame();
    EXPECT_EQ(ends, 1) << "no lock yet: the offer shows open";
    w->IncreaseCount();
    w->IncreaseCount();
    Reopen(w); // two purchases survive a restart
    EXPECT_EQ(w->count, 2);
    w->IncreaseCount();
    ASSERT_TRUE(w->locked());

    // Still locked the next morning before nine, and after a flight five time zones west.
    he.clock().SetLocalNow(Local(2025, 4, 11, 8, 0));
    Reopen(w);
    EXPECT_TRUE(w->locked());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(w->SecondsLeft(), 3600);
    // The local clock moves back from 08:00 to 03:00. The end of the lock is still ahead, so the
    // lock must hold.
    he.clock().SetLocalNow(Local(2025, 4, 11, 3, 0));
    Reopen(w);
    EXPECT_TRUE(w->locked());

    // Reopened after nine: open, the purchases start again from 0, the keys are gone.
    he.clock().SetLocalNow(Local(2025, 4, 11, 9, 0, 1));
    // One second past the end of the lock is enough to open the offer.
    Reopen(w);
    EXPECT_FALSE(w->locked());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(w->count, 0);
    // Day reads as absent, while the count is stored as 0; an absent count would read -99.
    EXPECT_EQ(Stored("Day"), -99);
    EXPECT_EQ(Stored("count"), 0);

    // A lock left behind and found a year later is over, not a lock until the same day next year.
    for (int i = 0; i < 3; ++i)
        w->IncreaseCount();
    // The lock just made ends on 12 April, day 102, and 1 March is day 60. Comparing days of the
    // year alone would take that end as still to come.
    he.clock().SetLocalNow(Local(2026, 3, 1, 12, 0));
    Reopen(w);
    EXPECT_FALSE(w->locked());
}

// Two clocks are at work: game time decides when the countdown ticks, the wall clock decides
// whether the lock is over.
TEST_F(PurchaseCooldownTest, TheCountdownRunsOutOnScreenAndWaitsWhileTheGameIsFrozen) {
    he.clock().SetLocalNow(Local(2025, 4, 10, 8, 59, 50));
    WhaitUntilBuy* w = Counter(1);
    he.Frame();
    // Drops the end event fired when the unlocked counter started, so that the 1 expected below is
    // the lock's own end.
    ends = 0;
    w->IncreaseCount();
    he.Frame();
    EXPECT_EQ(text->text, "00 00 10");
    eng::Time::SetTimeScale(0.0f);
    // Fifteen seconds from 08:59:50 lead past nine, but with a time scale of 0 no tick comes to
    // notice it.
    he.RunFor(15.0);
    EXPECT_TRUE(w->locked()) << "game time stands still: the countdown does not tick";
    eng::Time::SetTimeScale(1.0f);
    // Just over one second of game time passes, far less than the ten seconds shown. A countdown
    // that only subtracted its ticks would still be locked here.
    he.RunFor(1.1);
    EXPECT_FALSE(w->locked()) << "it reads the clock when it ticks again";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(w->count, 0);
}

TEST_F(PurchaseCooldownTest, TimesReadAsHoursMinutesAndSeconds) {
    // 3725 is 1 x 3600 + 2 x 60 + 5, hence "01 02 05". The loop's text hides the fixture's member
    // of the same name.
    for (auto [s, text] : {std::pair{0, "00 00 00"},
                           {59, "00 00 59"},
                           {600, "00 10 00"},
                           {3725, "01 02 05"},
                           {36000, "10 00 00"},
                           {86399, "23 59 59"}})
        EXPECT_EQ(WhaitUntilBuy::TextToTime(s), text) << s;
}

// Two rules can refuse the ad unlock: the stored Used mark of this offer and the 90 seconds kept
// by ShopReload. The test removes one at a time to see the other work alone.
TEST_F(PurchaseCooldownTest, TheAdUnlockLiftsOneLockAndThenRestsNinetySeconds) {
    FakeAdGateway ads;
    eng::GameObject::Create("ShopReload")->AddComponent<ShopReload>();
    he.clock().SetLocalNow(Local(2025, 4, 10, 12, 0));
    // With canBuy at 1, each purchase locks the offer at once.
    WhaitUntilBuy* w = Counter(1);
    eng::GameObject* panel = eng::GameObject::Create("Confirm");
    panel->SetActive(false);
    auto* yes = eng::GameObject::Create("Yes", panel)->AddComponent<eng::Button>();
    auto* unlock =
        eng::GameObject::Create("AdUnlock")->AddComponentWith<AdUnblockButton>([&](AdUnblockButton& a) {
            a.wub = w;
            a.panel = panel;
            a.btnYes = yes;
        });
    he.Frame();

    unlock->OnUse();
    EXPECT_FALSE(panel->activeSelf()) << "an open offer has nothing to unlock";
    w->IncreaseCount();
    unlock->OnUse();
    ASSERT_TRUE(panel->activeSelf());
    // The lock is checked without a frame in between, so the ad's reward has to arrive within this
    // call.
    yes->onClick.Invoke();
    EXPECT_EQ(ads.requests, 1);
    EXPECT_FALSE(w->locked());
    EXPECT_EQ(Stored("Used"), 1);
    EXPECT_FALSE(panel->activeSelf());

    // Locked again: the ad unlock was used for this lock, and the 90 seconds run anyway.
    w->IncreaseCount();
    unlock->OnUse();
    EXPECT_FALSE(panel->activeSelf());
    // With the Used mark gone, only the 90 seconds can still refuse.
    inv().DeleteKey(SaveKey{"DealUsed"});
    unlock->OnUse();
    EXPECT_FALSE(panel->activeSelf()) << "within 90 seconds of the last ad unlock";
    // Half a second over the limit avoids landing on its edge. From 12:00 the offer's own lock is
    // still far from its end, so there is something to unlock.
    he.RunFor(ShopReload::kLockSeconds + 0.5);
    unlock->OnUse();
    EXPECT_TRUE(panel->activeSelf());
}

// Tiers count from 1 while the manager's lists count from 0, so tier 2 is hand[1] and offers[1].
// There are seven caves for five tiers: tier 1 opens one, tier 2 three and tier 5 all seven.
TEST_F(PurchaseCooldownTest, EachPickaxeTierOpensItsCavesAndShowsInTheHand) {
    std::vector<int> achievements;
    const eng::ScopedListener listen = AchievementReached().Listen([&](int i) { achievements.push_back(i); });
    wallet->SetMoney(BigAmount(1000));
    wallet->SetDiamonds(BigAmount(50));
    eng::GameObject* screen = eng::GameObject::Create("Caves");
    PicAxeManager* manager = nullptr;
    std::vector<PicAxeBuy*> offers;
    {
        eng::Engine::BuildScope scope(he.engine());
        manager = screen->AddComponent<PicAxeManager>();
        for (int i = 0; i < 7; ++i) {
            eng::GameObject* cave = eng::GameObject::Create("Cave" + std::to_string(i), screen);
            cave->SetActive(false);
            manager->caves.emplace_back(cave);
            manager->caveLocks.emplace_back(eng::GameObject::Create("Closed" + std::to_string(i), screen));
        }
        for (int tier = 1; tier <= 5; ++tier) {
            manager->hand.emplace_back(eng::GameObject::Create("Hand" + std::to_string(tier), screen));
            eng::GameObject* offer = eng::GameObject::Create("Offer" + std::to_string(tier), screen);
            manager->locks.emplace_back(eng::GameObject::Create("Lock", offer));
            manager->interact.emplace_back(offer->AddComponent<eng::Button>());
            eng::GameObject* buy = eng::GameObject::Create("Buy", offer);
            offers.push_back(offer->AddComponentWith<PicAxeBuy>([&](PicAxeBuy& p) {
                p.index = tier;
                // Tiers 1 to 3 cost 100, 200 and 300 gold; tiers 4 and 5 cost 20 diamonds each.
                p.upCost = tier < 4 ? std::to_string(100 * tier) : "20";
                p.diamonds = tier >= 4;
                p.buyButton = buy;
                p.btn = buy->AddComponent<eng::Button>();
                p.manager = manager;
            }));
        }
    }
    he.Frame();
    auto open = [&] {
        int n = 0;
        for (auto& c : manager->caves)
            n += c->activeSelf() ? 1 : 0;
        return n;
    };
    // A purchase takes two presses: the offer itself, then the buy button.
    auto buy = [&](int tier) {
        PicAxeBuy* p = offers[static_cast<std::size_t>(tier - 1)];
        p->OnClicked();
        p->btn->onClick.Invoke();
    };
    EXPECT_EQ(open(), 1);
    EXPECT_TRUE(manager->hand[0]->activeSelf());
    EXPECT_TRUE(manager->caveLocks[1]->activeSelf());

    buy(2);
    EXPECT_EQ(inv().GetInt(ItemsKeys::PickAxe, 1), 2);
    // Tier 2 costs 200 of the 1000 gold.
    EXPECT_EQ(wallet->GetMoney(), BigAmount(800));
    EXPECT_EQ(open(), 3);
    EXPECT_FALSE(manager->caveLocks[2]->activeSelf());
    EXPECT_TRUE(manager->hand[1]->activeSelf());
    EXPECT_FALSE(manager->hand[0]->activeSelf());
    EXPECT_FALSE(manager->interact[0]->interactable) << "tiers below the owned one are done";
    EXPECT_TRUE(sounds.Heard("Buy"));

    // Pressed while the wallet could pay, bought after it could not: nothing is taken or given.
    offers[2]->OnClicked();
    wallet->SetMoney(BigAmount(100));
    offers[2]->btn->onClick.Invoke();
    EXPECT_EQ(inv().GetInt(ItemsKeys::PickAxe, 1), 2);
    EXPECT_EQ(wallet->GetMoney(), BigAmount(100));

    wallet->SetMoney(BigAmount(1000));
    buy(3);
    buy(4);
    EXPECT_TRUE(achievements.empty());
    buy(5);
    EXPECT_EQ(inv().GetInt(ItemsKeys::PickAxe, 1), 5);
    EXPECT_EQ(open(), 7);
    EXPECT_TRUE(manager->hand[4]->activeSelf());
    // Exactly one entry: the achievement comes with tier 5 and is reported once.
    EXPECT_EQ(achievements, std::vector<int>{PicAxeBuy::kTopTierAchievement});
    // Tiers 4 and 5 took 20 diamonds each from 50.
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(10));
    buy(5);
    EXPECT_EQ(inv().GetInt(ItemsKeys::PickAxe, 1), 5) << "no tier past the last";
}

TEST_F(PurchaseCooldownTest, AFlagHidesItsObject) {
    eng::GameObject* hint = eng::GameObject::Create("Hint");
    eng::GameObject* other = eng::GameObject::Create("Other");
    for (auto* obj : {hint, other})
        obj->AddComponentWith<UnlockByKay>(
            [&](UnlockByKay& u) { u.keyName = obj == hint ? "Set" : "Unset"; });
    // Both keys exist, so it is the value that decides: 2 hides its object, 0 leaves it shown.
    // They are set before the frame on which the components start.
    inv().SetInt(SaveKey{"Set"}, 2);
    inv().SetInt(SaveKey{"Unset"}, 0);
    he.Frame();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(other->activeSelf());
}

} // namespace
