/*
 * Checks the rest between fights: how kills open it, how it fades into a tent that heals the
 * player, how it fades back to a battle with a new enemy, and when it is refused. The fixture
 * makes a player and a spawner; a test puts any starting state in place and then calls AddRest,
 * whose single frame starts the components. From there it calls the button handlers directly,
 * steps simulated time and reads the results from the scene objects and the statics of
 * CheckForRest and Player.
 */
#include "CombatFixture.hpp"

#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/DeathScreen.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <string>

namespace {

class RestTest : public CombatTest {
  protected:
    // The base class's ResetStatics leaves CheckForRest::rest alone, so it is cleared here and
    // again in the destructor; a test that ends in the tent would otherwise leave the next one
    // resting. The player does not start yet, because no frame runs before AddRest.
    RestTest() {
        CheckForRest::rest = false;
        player = AddPlayer(); // 150 hit points
        spawner = AddSpawner([](EnemySpawner& s) {
            s.enemiesOnLevel.resize(1);
            s.enemiesOnLevel[0].enemies = {Named("A"), Named("B")};
            s.enemiesOnLevel[0].epicEnemies = {Named("E")};
        });
    }
    ~RestTest() override { CheckForRest::rest = false; }

    // Builds a bare Enemy record without EnemyDefault, so these enemies have no attack of their
    // own to disturb the hit point sums. The name is captured by value because the prefab can be
    // built after the argument is gone.
    static eng::Prefab Named(const std::string& name) {
        return eng::Prefab{name, [name](eng::GameObject* parent) {
                               eng::GameObject* o = eng::GameObject::Create(name, parent);
                               o->tag = "Enemy";
                               o->AddComponent<Enemy>();
                               return o;
                           }};
    }

    eng::GameObject* Obj(const char* name, bool active = true) {
        eng::GameObject* o = eng::GameObject::Create(name);
        o->SetActive(active);
        return o;
    }

    // Starting states are the opposite of what a rest should produce: tent and tapRest hidden, the
    // battle objects shown. The closing Frame starts the player as well as the rest, so kills, the
    // rest flag and stored health must be set before this call. Calling it again replaces the
    // fixture's pointers with new objects.
    CheckForRest* AddRest(int needMobs = 50) {
        fade = eng::GameObject::Create("Fade")->AddComponent<eng::CanvasGroup>();
        fade->alpha = 0.0f;
        mobsText = eng::GameObject::Create("MobsText")->AddComponent<eng::Text>();
        tent = Obj("Tent", false);
        tapRest = Obj("TapRest", false);
        tapToStart = Obj("TapToStart");
        text1 = Obj("Text1");
        text2 = Obj("Text2");
        adImage = Obj("AdImage");
        pauseButton = Obj("Pause");
        restButton = Obj("RestButton");
        battleUi = Obj("BattleUi");
        CheckForRest* r =
            eng::GameObject::Create("Rest")->AddComponentWith<CheckForRest>([&](CheckForRest& c) {
                c.needMobs = needMobs;
                c.cv = fade;
                c.mobsText = mobsText;
                c.tent = tent;
                c.tapRest = tapRest;
                c.tapToStart = tapToStart;
                c.text1 = text1;
                c.text2 = text2;
                c.adImage = adImage;
                c.pauseButton = pauseButton;
                c.restButton = restButton;
                c.close = {battleUi};
                c.spawner = spawner;
                c.player = player;
            });
        Frame();
        return r;
    }

    // Steps one frame at a time until the condition holds or `limit` simulated seconds pass.
    // Running out of time is silent, so callers must check the condition again afterwards.
    void RunUntil(const std::function<bool()>& done, double limit = 5.0) {
        for (double t = 0; t < limit && !done(); t += eng::HeadlessEngine::kFrame)
            Frame();
    }

    Player* player = nullptr;
    EnemySpawner* spawner = nullptr;
    eng::CanvasGroup* fade = nullptr;
    eng::Text* mobsText = nullptr;
    eng::GameObject *tent = nullptr, *tapRest = nullptr, *tapToStart = nullptr, *text1 = nullptr,
                    *text2 = nullptr, *adImage = nullptr, *pauseButton = nullptr, *restButton = nullptr,
                    *battleUi = nullptr;
    FakeAdGateway gateway;
};

TEST_F(RestTest, TheFiftiethKillSwitchesToTheAdCaption) {
    CheckForRest::mobsCount = 49;
    AddRest(50);
    EXPECT_EQ(mobsText->text, "49/50");
    EXPECT_TRUE(text1->activeSelf());
    EXPECT_FALSE(text2->activeSelf());
    EXPECT_FALSE(adImage->activeSelf());
    ++CheckForRest::mobsCount; // as an ordinary kill does
    // The caption is refreshed by a frame, not by the increment itself.
    Frame();
    EXPECT_EQ(mobsText->text, "50/50");
    EXPECT_FALSE(text1->activeSelf());
    EXPECT_TRUE(text2->activeSelf());
    EXPECT_TRUE(adImage->activeSelf());
}

TEST_F(RestTest, AdRestOnlyAfterEnoughKillsAndItResetsTheCount) {
    CheckForRest::mobsCount = 49;
    CheckForRest* r = AddRest(50);
    r->ClickOnButton();
    EXPECT_FALSE(CheckForRest::rest);
    EXPECT_EQ(gateway.requests, 0) << "no ad asked for before enough kills";
    CheckForRest::mobsCount = 50;
    // No frame runs between the click and the checks, so the fake gateway's reward has to arrive
    // within the call.
    r->ClickOnButton();
    EXPECT_TRUE(CheckForRest::rest);
    EXPECT_EQ(CheckForRest::mobsCount, 0);
}

TEST_F(RestTest, RestFadesIntoTheTentHealsAndFadesBackWithANewEnemy) {
    AddRest();
    eng::GameObject* old = Named("Old").build(nullptr);
    // Leaves room below the maximum of 150: the 60 points healed later must not run into the cap
    // and hide a wrong count.
    player->hp = BigAmount(10);
    player->ShowAndSetHp();
    // Cleared by hand so that the true seen below can only come from RestNoAd.
    Player::gameStops = false;
    CheckForRest* r = eng::FindObjectOfType<CheckForRest>();
    // Works with no kills counted, unlike ClickOnButton.
    r->RestNoAd();
    EXPECT_TRUE(Player::gameStops);
    EXPECT_TRUE(fade->blocksRaycasts);
    EXPECT_FALSE(pauseButton->activeSelf());
    r->RestNoAd(); // ignored while a rest is under way
    RunUntil([&] { return tent->activeSelf(); });
    ASSERT_TRUE(tent->activeSelf());
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_TRUE(tapRest->activeSelf());
    EXPECT_FALSE(battleUi->activeSelf());
    Frame();
    EXPECT_EQ(eng::FindByName("Old"), nullptr) << "the enemy leaves for the rest";
    (void)old;

    // Ten seconds in the tent: 20 heals of 2 % of 150, one routine only.
    const BigAmount before = player->hp;
    // One heal every half second gives 20 in ten seconds, 3 points each, 60 in all. A second
    // routine started by the repeated RestNoAd would double that. The extra 0.01 keeps the heal
    // due at the ten-second edge inside the run.
    he_.RunFor(10.0 + 0.01);
    EXPECT_EQ(player->hp - before, BigAmount(20 * 3));
    EXPECT_FALSE(fade->blocksRaycasts) << "the fade-in has ended";

    r->StopRest();
    r->StopRest(); // a second tap during the fade-out must not call a second enemy
    RunUntil([&] { return !CheckForRest::rest; });
    EXPECT_FALSE(CheckForRest::rest);
    EXPECT_FALSE(tent->activeSelf());
    EXPECT_FALSE(tapRest->activeSelf());
    EXPECT_TRUE(battleUi->activeSelf());
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_FALSE(Player::gameStops);
    EXPECT_EQ(fade->alpha, 0.0f);
    // Exactly one: the old enemy is gone and the double tap brought a single new one.
    EXPECT_EQ(eng::FindGameObjectsWithTag("Enemy").size(), 1u);
    const BigAmount after = player->hp;
    // Healing still running would add about four heals, 12 points, in this time.
    he_.RunFor(2.0);
    EXPECT_EQ(player->hp, after) << "healing stopped with the rest";
}

TEST_F(RestTest, HealingIsCappedAtTheMaximum) {
    CheckForRest* r = AddRest();
    // Two heals are enough to reach the cap: 145 + 3 = 148, and 148 + 3 = 151 must stop at 150.
    player->hp = BigAmount(145);
    player->ShowAndSetHp();
    r->RestNoAd();
    he_.RunFor(4.0);
    EXPECT_EQ(player->hp, player->maxHp);
}

TEST_F(RestTest, ReturningDuringARestGoesStraightIntoTheTent) {
    // Set before AddRest, as if the scene were loaded again with a rest already under way.
    CheckForRest::rest = true;
    AddTarget();
    inv().SetString(CombatKeys::Health, "10"); // read when the player starts
    AddRest();
    EXPECT_TRUE(tent->activeSelf());
    EXPECT_TRUE(tapRest->activeSelf());
    EXPECT_FALSE(tapToStart->activeSelf());
    EXPECT_FALSE(battleUi->activeSelf());
    EXPECT_EQ(fade->alpha, 0.0f) << "no fade";
    // Long enough for the heal at 0.5 s but not for the one at 1.0 s, so 10 becomes 13.
    he_.RunFor(0.55);
    EXPECT_EQ(player->hp, BigAmount(13));
    Frame();
    EXPECT_EQ(eng::FindWithTag("Enemy"), nullptr);
}

// A strike winding up when the rest begins used to land during the fade, kill the player and leave the
// death screen open over the tent while the rest healed the dead player.
TEST_F(RestTest, AStrikeWindingUpWhenTheRestBeginsDoesNotLand) {
    eng::GameObject* deathPanel = Obj("DeathPanel", false);
    DeathScreen* ds = eng::GameObject::Create("Death")->AddComponentWith<DeathScreen>([&](DeathScreen& d) {
        d.deathScr = deathPanel;
        d.close = {tapToStart};
    });
    // The fixture made the player before this screen existed, so the link is set here, ahead of
    // the first frame in AddRest.
    player->ds = ds;
    CheckForRest* r = AddRest();
    AddEnemy([](EnemyDefault& d) {
        // Equal bounds remove the random spread, so the wind-up begins at 0.5 s and the strike is
        // due at about 1.0 s.
        d.timeToAtackMin = d.timeToAtackMax = 0.5f;
        d.animAtackTime = 0.5f; // lands half-way through the fade
    });
    player->hp = BigAmount(10); // a landing strike (100) would kill
    player->ShowAndSetHp();
    player->StartGame();
    rng_.ScriptInts({100, 100}); // the strike would land unblocked
    // Stops between the two moments: the wind-up has begun and the strike is still some 0.4 s away
    // when the rest starts.
    RunFor(0.6);
    ASSERT_TRUE(eng::FindWithTag("Enemy")->GetComponent<Enemy>()->stopScr) << "winding up";
    r->RestNoAd();
    // Covers the moment the strike was due, the rest of the fade and some healing in the tent.
    RunFor(3.0);
    EXPECT_TRUE(tent->activeSelf());
    EXPECT_FALSE(deathPanel->activeSelf());
    EXPECT_EQ(player->die, 0);
    EXPECT_GT(player->hp, BigAmount(10)) << "healed in the tent";
    EXPECT_EQ(inv().GetString(CombatKeys::Health, ""), (player->hp).ToString());
}

TEST_F(RestTest, TheDeadGetNoRestAndTheRestHealsNoDeadPlayer) {
    CheckForRest* r = AddRest(50);
    player->hp = BigAmount(0);
    player->ShowAndSetHp();
    r->RestNoAd();
    CheckForRest::mobsCount = 50;
    r->ClickOnButton(); // the ad's reward arrives after the death
    EXPECT_FALSE(CheckForRest::rest);
    EXPECT_FALSE(tent->activeSelf());
    EXPECT_EQ(CheckForRest::mobsCount, 50) << "the kills stay counted";

    // Back in the battle scene during a rest with the player stored dead: the tent heals nobody.
    CheckForRest::rest = true;
    // The first rest has to be gone before AddRest makes another, or two would act on the same
    // player and statics. The checks below then read the new tent.
    eng::GameObject::Destroy(r->gameObject());
    Frame();
    AddRest();
    ASSERT_TRUE(tent->activeSelf());
    RunFor(2.0);
    EXPECT_EQ(player->hp, BigAmount(0));
    EXPECT_EQ(inv().GetString(CombatKeys::Health, ""), "0");
}

TEST_F(RestTest, PauseStopsTheBattleUntilResumed) {
    CheckForRest* r = AddRest();
    Player::gameStops = false;
    eng::GameObject* tapPause = Obj("TapPause", false);
    // AddRest does not wire this field, so it is set here before Pause uses it.
    r->tapPause = tapPause;
    r->Pause();
    EXPECT_TRUE(Player::gameStops);
    EXPECT_TRUE(tapPause->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_FALSE(restButton->activeSelf());
    r->StopPause();
    EXPECT_FALSE(Player::gameStops);
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_TRUE(restButton->activeSelf());
}

} // namespace
