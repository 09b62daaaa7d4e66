// Caves: the countdown that counts only while the game runs and resumes from the stored seconds, the
// display frozen with the game, the claim, the abandon, the ad skip, the expedition achievements and
// the first-visit gold.

#include "tests/idle/IdleFixture.hpp"

#include "core/AchievementSignal.hpp"
#include "core/ContentFile.hpp"
#include "core/CoreKeys.hpp"
#include "idle/AchievementCave.hpp"
#include "idle/CaveContent.hpp"
#include "idle/CaveFirst.hpp"
#include "idle/CaveTimeManager.hpp"
#include "idle/IdleKeys.hpp"
#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

namespace {

// Plays the cave screen from choosing a cave to claiming it, and checks the screen, the record and
// the wallet along the way. OpenScreen builds the screen, one frame starts it, Go promises rewards
// and starts the countdown, RunFor lets seconds pass and Claim presses the button. The countdown
// itself sits in CaveTimer::cv, which the fixture creates apart from the screen, so it runs on
// after CloseScreen. Its time is above 0 while a cave runs, 0 when the result waits for the claim
// and -1 when there is no cave.
class CaveTest : public ::testing::Test, public IdleFixture {
  protected:
    // The cave screen with two caves; it starts on the next frame.
    void OpenScreen() {
        // After Reopen the old engine's objects are gone, and the tests index these lists from 0,
        // so stale entries must not stay in front.
        panels.clear();
        rows.clear();
        eng::Engine::BuildScope scope(he->engine());
        eng::GameObject* root = eng::GameObject::Create("CaveScreen");
        root->AddComponent<eng::Button>();
        // The order fixes the indices used throughout: panels 0 result, 1 choice, 2 running, and
        // below them rows 0 diamonds, 1 gold, 2 magic.
        for (const char* name : {"Result", "Choice", "Running"})
            panels.push_back(eng::GameObject::Create(name, root));
        panels[0]->SetActive(false);
        panels[2]->SetActive(false);
        for (const char* name : {"Diamonds", "Gold", "Magic"}) {
            eng::GameObject* row = eng::GameObject::Create(name, panels[0]);
            Add<eng::Text>(eng::GameObject::Create("Value", row));
            row->SetActive(false);
            rows.push_back(row);
        }
        timeText = Add<eng::Text>(eng::GameObject::Create("Time", panels[2]));
        eng::GameObject* adPanel = eng::GameObject::Create("AdSkip", root);
        adPanel->SetActive(false);
        achievement = eng::GameObject::Create("Hikes")->AddComponent<AchievementCave>();
        mgr = root->AddComponentWith<CaveTimeManager>([&](CaveTimeManager& m) {
            for (int i = 0; i < 2; ++i)
                m.caves.emplace_back(eng::GameObject::Create("Cave" + std::to_string(i), panels[1])
                                         ->AddComponent<eng::Button>());
            m.timeText = timeText;
            for (std::size_t i = 0; i < 3; ++i) {
                m.value[i] = rows[i];
                m.actions[i] = panels[i];
            }
            m.stopButton = eng::GameObject::Create("Stop", panels[2])->AddComponent<eng::Button>();
            m.adStopPanel = adPanel;
            m.ac = achievement;
        });
    }
    // AchievementCave sits on a root object of its own and has to be destroyed separately.
    // Afterwards mgr, achievement and timeText point at destroyed objects until OpenScreen sets
    // them again.
    void CloseScreen() {
        eng::GameObject::Destroy(mgr->gameObject());
        eng::GameObject::Destroy(achievement->gameObject());
        he->Frame();
        panels.clear();
        rows.clear();
    }
    // A cave button as the screen wires it.
    void Go(int seconds, const char* diamonds, const char* gold, int magic) {
        // A null string or a negative magic leaves that reward unset. The rewards go in before the
        // countdown starts.
        if (diamonds) mgr->DiamondsMult(diamonds);
        if (gold) mgr->GoldMult(gold);
        if (magic >= 0) mgr->MagicMult(magic);
        mgr->StartTimeCount(seconds);
    }
    // Goes through the button on the screen's root, so a claim also proves that the manager
    // listens to it.
    void Claim() { mgr->gameObject()->GetComponent<eng::Button>()->onClick.Invoke(); }
    std::string RowText(int row) {
        return rows[static_cast<std::size_t>(row)]->GetComponentInChildren<eng::Text>(true)->text;
    }

    std::vector<eng::GameObject*> panels, rows;
    eng::Text* timeText = nullptr;
    CaveTimeManager* mgr = nullptr;
    AchievementCave* achievement = nullptr;
};

TEST_F(CaveTest, CountdownTextsReadAsHoursMinutesAndSeconds) {
    // For 3725, one hour leaves 125 seconds, which is two minutes and 5 seconds, so 01 02 05.
    for (auto [s, text] : {std::pair{0, "00 00 00"},
                           {59, "00 00 59"},
                           {600, "00 10 00"},
                           {3725, "01 02 05"},
                           {36000, "10 00 00"}})
        EXPECT_EQ(CaveTimeManager::TextToTime(s), text) << s;
}

TEST_F(CaveTest, ACaveRunsOutAndItsClaimPaysOnlyWhatItPromised) {
    inv().SetInt(CoreKeys::SkillPoint, 2);
    wallet->SetMoney(BigAmount(500));
    OpenScreen();
    he->Frame();
    EXPECT_TRUE(panels[1]->activeSelf());
    Go(5, nullptr, nullptr, 4);
    EXPECT_EQ(timeText->text, "00 00 04") << "the first second goes at once";
    EXPECT_TRUE(panels[2]->activeSelf());
    EXPECT_FALSE(mgr->caves[0]->interactable);
    he->RunFor(5.5);
    ASSERT_TRUE(panels[0]->activeSelf());
    EXPECT_EQ(CaveTimer::cv->time, 0);
    EXPECT_FALSE(rows[0]->activeSelf());
    EXPECT_FALSE(rows[1]->activeSelf());
    EXPECT_EQ(RowText(2), "4");

    Claim();
    Claim(); // a second tap pays nothing more
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 6);
    EXPECT_EQ(wallet->GetMoney(), BigAmount(500));
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(0));
    EXPECT_EQ(achievement->hike, 1);
    EXPECT_EQ(inv().GetInt(IdleKeys::CaveAdReload, 0), 1);
    EXPECT_FALSE(inv().HasKey(IdleKeys::MagicMult));
    EXPECT_EQ(CaveTimer::cv->time, -1);
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_TRUE(mgr->caves[0]->interactable);
    EXPECT_TRUE(sounds.Heard("GetResult"));
}

TEST_F(CaveTest, GoldAndDiamondsArePaidAsShown) {
    inv().SetInt(CoreKeys::Level, 10);
    OpenScreen();
    he->Frame();
    Go(2, "25", "3", -1);
    he->RunFor(3.0);
    // The gold string is a multiplier on the table's entry for the player's level, so 3 at level
    // 10 pays three times expForLevel[10]. Diamonds are paid as the plain number.
    const BigAmount gold = table->expForLevel[10] * BigAmount(3);
    EXPECT_EQ(RowText(0), "25");
    EXPECT_EQ(RowText(1), MoneySystem::ValueToUI(gold.ToString()));
    EXPECT_EQ(inv().GetInt(IdleKeys::TrueLevel, -1), 10);
    Claim();
    EXPECT_EQ(wallet->GetMoney(), gold);
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(25));
    EXPECT_FALSE(inv().HasKey(IdleKeys::TrueLevel));
}

TEST_F(CaveTest, ACaveCountsOnlyWhileTheGameRunsAndResumesFromItsSeconds) {
    OpenScreen();
    he->Frame();
    Go(200, "10", nullptr, -1);
    he->RunFor(100.0);
    const int left = CaveTimer::cv->time;
    EXPECT_NEAR(left, 100, 1);

    // A day later the cave goes on from the same second.
    Reopen(Local(2025, 6, 2, 12, 0));
    OpenScreen();
    he->Frame();
    EXPECT_EQ(CaveTimer::cv->time, left - 1) << "resumed from the stored seconds, then the first tick";
    EXPECT_TRUE(panels[2]->activeSelf());
    EXPECT_FALSE(mgr->caves[1]->interactable);

    // A killed game keeps what the last save point stored, not the cave's start.
    he->RunFor(30.0);
    const int atSave = CaveTimer::cv->time;
    inv().SaveWithTime();
    // These 20 seconds come after the save and are lost with the kill: with 69 left at the save,
    // the next start goes on at 68, not at 48.
    he->RunFor(20.0);
    Reopen(Local(2025, 6, 2, 13, 0), false);
    EXPECT_EQ(CaveTimer::cv->time, -1) << "not started yet";
    // No screen is opened here: the timer picks the countdown up from the record by itself.
    he->Frame();
    EXPECT_EQ(CaveTimer::cv->time, atSave - 1);
}

TEST_F(CaveTest, AFrozenGameFreezesTheDisplayButNotTheCave) {
    OpenScreen();
    he->Frame();
    Go(10, nullptr, "1", -1);
    // The cave counts on at time scale 0 while the text stands still: 10 drops to 9 at once, and
    // four seconds later about 5 remain though the text still says 9.
    eng::Time::SetTimeScale(0.0f);
    he->RunFor(4.0);
    EXPECT_EQ(timeText->text, "00 00 09");
    EXPECT_LE(CaveTimer::cv->time, 6);
    // Eleven seconds in all, so the ten-second cave is over, but the result panel opens only once
    // the time scale is back at 1.
    he->RunFor(7.0);
    EXPECT_FALSE(panels[0]->activeSelf()) << "the result waits for the game";
    eng::Time::SetTimeScale(1.0f);
    he->RunFor(1.5);
    EXPECT_TRUE(panels[0]->activeSelf());
}

TEST_F(CaveTest, LeavingTheScreenKeepsTheCaveAndItsResultWaits) {
    OpenScreen();
    he->Frame();
    Go(3, nullptr, nullptr, 1);
    CloseScreen();
    he->RunFor(5.0);
    EXPECT_EQ(CaveTimer::cv->time, 0);
    OpenScreen();
    he->Frame();
    EXPECT_TRUE(panels[0]->activeSelf()) << "the ended cave's result shows at once";
    Claim();
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 1);
}

TEST_F(CaveTest, AnotherTabHidesTheDisplayAndShowingItAgainPicksTheCaveUp) {
    OpenScreen();
    he->Frame();
    Go(4, nullptr, nullptr, 1);
    mgr->gameObject()->SetActive(false); // the pickaxe tab is shown
    he->RunFor(6.0);
    mgr->gameObject()->SetActive(true);
    he->Frame();
    he->Frame();
    EXPECT_TRUE(panels[0]->activeSelf()) << "the ended cave's result";
    Claim();
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 1);
    // Hidden and shown again after the claim, the screen must offer the choice and not the result
    // already paid.
    mgr->gameObject()->SetActive(false);
    mgr->gameObject()->SetActive(true);
    he->Frame();
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_TRUE(mgr->caves[0]->interactable);
}

TEST_F(CaveTest, TheAdSkipEndsACaveAtOnceAfterAClaim) {
    inv().SetInt(IdleKeys::CaveAdReload, 1);
    OpenScreen();
    he->Frame();
    Go(3600, nullptr, nullptr, 2);
    EXPECT_TRUE(mgr->adStopPanel->activeSelf());
    mgr->ShowAd();
    EXPECT_EQ(ads.requests, 1);
    // The fake gateway grants at once, so a little over a second is enough to end a cave of 3600
    // seconds.
    he->RunFor(1.2);
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_EQ(inv().GetInt(IdleKeys::CaveAdReload, -1), 0);
    Claim();
    EXPECT_EQ(inv().GetInt(IdleKeys::CaveAdReload, -1), 1);

    // Without a claim since the last skip the panel does not offer it.
    inv().SetInt(IdleKeys::CaveAdReload, 0);
    // Hidden by hand, because the first cave may have left it shown; otherwise the check could not
    // tell whether this Go offers it.
    mgr->adStopPanel->SetActive(false);
    Go(60, nullptr, nullptr, 1);
    EXPECT_FALSE(mgr->adStopPanel->activeSelf());
}

TEST_F(CaveTest, AbandoningPaysNothingAndLeftOverRewardsAreNotPaidLater) {
    OpenScreen();
    he->Frame();
    Go(60, "50", "5", 3);
    mgr->DeclineCave();
    EXPECT_EQ(CaveTimer::cv->time, -1);
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_FALSE(inv().HasKey(IdleKeys::DiamondMult));
    EXPECT_EQ(achievement->hike, 0);

    // A record that lost its countdown but kept a reward: the next cave pays only its own.
    inv().SetString(IdleKeys::DiamondMult, "900");
    CloseScreen();
    OpenScreen();
    he->Frame();
    // Null diamonds here mean no call to DiamondsMult, so the stored 900 would still be there to
    // pay if it were not cleared along the way.
    Go(2, nullptr, nullptr, 1);
    he->RunFor(3.0);
    Claim();
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(0));
}

TEST_F(CaveTest, TheTenthExpeditionCountsAcrossLaunches) {
    std::vector<int> reached;
    const eng::ScopedListener listen = AchievementReached().Listen([&](int i) { reached.push_back(i); });
    for (int launch = 0; launch < 2; ++launch) {
        OpenScreen();
        he->Frame();
        // Five claims in each launch make ten in all; the second launch starts from the count
        // stored at the quit.
        for (int i = 0; i < 5; ++i) {
            Go(1, nullptr, nullptr, 1);
            he->RunFor(1.5);
            Claim();
        }
        Reopen(Local(2025, 6, 2 + launch, 12, 0));
    }
    EXPECT_EQ(reached, (std::vector<int>{47, 48}));
    EXPECT_EQ(inv().GetInt(IdleKeys::AchieveHike, 0), 10);
}

TEST_F(CaveTest, TheFirstVisitTopsTheGoldUpOnce) {
    for (auto [gold, after] : {std::pair{2000, 2000}, {100, 1592}}) {
        // Without the key each pass is a first visit. The visit after the loop keeps the key, so
        // its 5 gold stays 5.
        inv().DeleteKey(IdleKeys::FirstCave);
        wallet->SetMoney(BigAmount(gold));
        eng::GameObject::Create("First")->AddComponent<CaveFirst>();
        he->Frame();
        EXPECT_EQ(wallet->GetMoney(), BigAmount(after)) << gold;
    }
    wallet->SetMoney(BigAmount(5));
    eng::GameObject::Create("First")->AddComponent<CaveFirst>();
    he->Frame();
    EXPECT_EQ(wallet->GetMoney(), BigAmount(5)) << "a second visit changes nothing";
}

TEST(CaveContentTest, TheShippedCavesLoadAndMistakesNameTheLine) {
    EXPECT_EQ(CaveContent::Load(CaveContent::DefaultFile()).caves.size(), 7u);
    std::string caves = "{\"caves\": [";
    for (int i = 0; i < 7; ++i)
        caves += std::string(i ? ",\n" : "\n") +
                 "{\"name\": \"n\", \"icon\": \"i\", \"tint\": [1, 1, 1, 1], \"time\": 60" +
                 (i == 4 ? "}" : ", \"gold\": 1}");
    caves += "]}";
    try {
        (void)CaveContent::Parse("caves.json", caves);
        ADD_FAILURE() << "a cave that pays nothing was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "caves.json:6: /caves/4: a cave pays diamonds, gold or spell points");
    }
}

} // namespace
