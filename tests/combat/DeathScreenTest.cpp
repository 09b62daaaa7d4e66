/*
 * Checks what happens after the player dies: continuing at full health, reloading with penalties,
 * and the ad and diamond offers. The base fixture wires a wallet, a death panel and a player, and
 * registers two scenes that only record that they were loaded. Die stages a death, and the tests
 * then call the button handlers and read the panel, the save store and the list of loaded scenes.
 * The derived fixture adds the diamond button, to which the ad button gives way when its countdown
 * ends.
 */
#include "CombatFixture.hpp"

#include "combat/AdButton.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/DeathScreen.hpp"
#include "combat/ReloadByDiam.hpp"
#include "core/CoreKeys.hpp"
#include "core/MoneySystem.hpp"
#include "platform/ui/Button.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <string>
#include <vector>

namespace {

class DeathScreenTest : public CombatTest {
  protected:
    // The death screen is made before the player, whose configuration copies the `ds` pointer. The
    // scene loaders build nothing, so after a load a test has to recreate the pieces it still
    // needs. The closing Frame starts the components.
    DeathScreenTest() {
        eng::GameObject* w = eng::GameObject::Create("Wallet");
        w->tag = "MS";
        wallet = w->AddComponent<MoneySystem>();
        battleUi = eng::GameObject::Create("BattleUi");
        panel = eng::GameObject::Create("DeathPanel");
        panel->SetActive(false);
        ds = eng::GameObject::Create("DeathScreen")->AddComponentWith<DeathScreen>([&](DeathScreen& d) {
            d.close = {battleUi};
            d.deathScr = panel;
            d.ms = wallet;
        });
        player = AddPlayer([&](Player& p) { p.ds = ds; });
        he_.scenes().RegisterScene(0, [this](eng::Engine&) { loaded.push_back(0); });
        he_.scenes().RegisterScene(1, [this](eng::Engine&) { loaded.push_back(1); });
        Frame();
    }

    // Calls OnDeath directly instead of waiting for a strike. It goes through the members `player`
    // and `ds`, so it also works on pieces rebuilt after a scene load.
    void Die() {
        player->hp = BigAmount(0);
        player->ShowAndSetHp();
        ds->OnDeath();
    }

    MoneySystem* wallet = nullptr;
    eng::GameObject* battleUi = nullptr;
    eng::GameObject* panel = nullptr;
    DeathScreen* ds = nullptr;
    Player* player = nullptr;
    std::vector<int> loaded;
    FakeAdGateway gateway;
};

TEST_F(DeathScreenTest, DeathHidesTheBattleAndContinueHealsToFullAndRemovesTheEnemy) {
    eng::GameObject* enemy = AddTarget()->gameObject();
    Die();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(battleUi->activeSelf());
    ds->Continue();
    // Gives the removal of the enemy a frame to take effect before the lookup.
    Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(battleUi->activeSelf());
    EXPECT_EQ(player->hp, player->maxHp);
    EXPECT_EQ(eng::FindWithTag("Enemy"), nullptr);
    EXPECT_NE(enemy, nullptr);
}

TEST_F(DeathScreenTest, BossContinueKeepsTheEnemy) {
    AddTarget();
    Die();
    ds->ContinueBoss();
    Frame();
    EXPECT_NE(eng::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(player->hp, player->maxHp);
}

TEST_F(DeathScreenTest, ReloadPaysThePenaltiesAndLeavesForTheRightScene) {
    // The gold figures fit dividing by 100 in whole numbers and then multiplying by 80: 199 gives
    // 1 * 80 = 80, 99 gives 0, and 12345 gives 123 * 80 = 9840. Guide values 5 and 6 sit on either
    // side of the switch from scene 0 to scene 1.
    struct Case {
        const char* gold;
        int guide;
        const char* goldAfter;
        int scene;
    } cases[] = {{"199", 6, "80", 1}, {"99", 0, "0", 0}, {"12345", 5, "9840", 0}};
    for (const auto& c : cases) {
        loaded.clear();
        // New captions for each case, because the scene load at the end of the previous one
        // removed the old objects.
        eng::GameObject* toBattle = eng::GameObject::Create("ToBattle");
        eng::GameObject* toTitle = eng::GameObject::Create("ToTitle");
        inv().SetString(CoreKeys::Money, c.gold);
        inv().SetInt(CombatKeys::Guide, c.guide);
        inv().SetString(CombatKeys::Experience, "77");
        for (SaveKey key : DeathScreen::kTimerKeys)
            inv().SetFloat(key, 12.0f);
        ds->reloadToBattle = toBattle;
        ds->reloadToTitle = toTitle;
        Die();
        EXPECT_EQ(toBattle->activeSelf(), c.scene == 1) << "the caption says where the reload leads";
        EXPECT_EQ(toTitle->activeSelf(), c.scene == 0);
        // Health must be stored before Reload, or finding it absent afterwards would prove
        // nothing.
        ASSERT_TRUE(inv().HasKey(CombatKeys::Health));
        // The save changes are visible as soon as this returns; the scene load is checked only
        // after the next frame.
        ds->Reload();
        EXPECT_EQ(inv().GetString(CoreKeys::Money, ""), c.goldAfter) << c.gold;
        EXPECT_EQ(inv().GetString(CombatKeys::Experience, ""), "0");
        EXPECT_FALSE(inv().HasKey(CombatKeys::Health)) << "the next battle starts at full health";
        for (SaveKey key : DeathScreen::kTimerKeys)
            EXPECT_FALSE(inv().HasKey(key)) << key.name();
        EXPECT_EQ(inv().GetFloat(CombatKeys::DeathBuffChecker, 0.0f), 180.0f);
        Frame();
        EXPECT_EQ(loaded, std::vector<int>{c.scene}) << c.guide;
        // If no scene was loaded, the old battle is still standing, and rebuilding on top of it
        // would confuse the remaining cases.
        if (loaded.empty()) return;
        // The scene load removed the battle; rebuild the pieces the next case needs.
        ds = eng::GameObject::Create("DeathScreen")->AddComponentWith<DeathScreen>([&](DeathScreen& d) {
            d.deathScr = panel = eng::GameObject::Create("DeathPanel");
            d.ms = wallet = eng::GameObject::Create("Wallet")->AddComponent<MoneySystem>();
        });
        // Comes after the new screen for the same reason as in the fixture: the player takes its
        // `ds` pointer here.
        player = AddPlayer([&](Player& p) { p.ds = ds; });
        Frame();
    }
}

// Adds the diamond offer, kept inactive so that a test decides when it opens, after setting the
// balance.
class DeathOffersTest : public DeathScreenTest {
  protected:
    DeathOffersTest() {
        diamButton = eng::GameObject::Create("DiamButton");
        diamButton->SetActive(false);
        // The button shares the object with ReloadByDiam, and the tests read its `interactable`
        // flag to see whether the offer looks enabled.
        diamButton->AddComponent<eng::Button>();
        can = eng::GameObject::Create("Can");
        canNot = eng::GameObject::Create("CanNot");
        reloadByDiam = diamButton->AddComponentWith<ReloadByDiam>([&](ReloadByDiam& r) {
            r.ds = ds;
            r.ms = wallet;
            r.textCan = can;
            r.textCanNot = canNot;
        });
    }
    eng::GameObject* diamButton = nullptr;
    eng::GameObject* can = nullptr;
    eng::GameObject* canNot = nullptr;
    ReloadByDiam* reloadByDiam = nullptr;
};

TEST_F(DeathOffersTest, DiamondContinueCostsFiftyAndNeedsThem) {
    // 49 and 50 mark the edge of the price: 49 is refused and kept, 50 is accepted and leaves 0.
    // With 75, paying leaves 25.
    struct Case {
        const char* diamonds;
        const char* atClick; // spent elsewhere after the screen opened; nullptr: unchanged
        bool can, continued;
        const char* after;
    } cases[] = {{"49", nullptr, false, false, "49"},
                 {"50", nullptr, true, true, "0"},
                 {"75", nullptr, true, true, "25"},
                 // The caption said yes, but the balance fell below 50: no continue without paying.
                 {"60", "10", true, false, "10"}};
    for (const auto& c : cases) {
        inv().SetString(CoreKeys::Diamonds, c.diamonds);
        Die();
        // Opening the button is what settles `can`: no frame runs before the checks, and the
        // balance is already in place.
        diamButton->SetActive(true);
        EXPECT_EQ(reloadByDiam->can, c.can);
        EXPECT_EQ(can->activeSelf(), c.can);
        EXPECT_EQ(canNot->activeSelf(), !c.can);
        EXPECT_EQ(diamButton->GetComponent<eng::Button>()->interactable, c.can)
            << "looks disabled when short";
        // Changes the balance behind the open offer, so OnClick has to look at it again instead of
        // relying on `can`.
        if (c.atClick) inv().SetString(CoreKeys::Diamonds, c.atClick);
        reloadByDiam->OnClick();
        EXPECT_EQ(inv().GetString(CoreKeys::Diamonds, ""), c.after) << c.diamonds;
        EXPECT_EQ(panel->activeSelf(), !c.continued) << "continued only when paid";
        EXPECT_EQ(diamButton->activeSelf(), !c.continued);
        // A refused offer is still open here; it has to be closed so that the next case opens it
        // afresh.
        diamButton->SetActive(false);
    }
}

TEST_F(DeathOffersTest, AdCountdownGivesWayToTheDiamondOffer) {
    eng::GameObject* adObj = eng::GameObject::Create("AdButton");
    // Hidden until the death, so that the five seconds count from the moment it is shown.
    adObj->SetActive(false);
    eng::GameObject* ring = eng::GameObject::Create("Ring");
    eng::Image* fill = ring->AddComponent<eng::Image>();
    eng::Text* secs = eng::GameObject::Create("Secs")->AddComponent<eng::Text>();
    adObj->AddComponentWith<AdButton>([&](AdButton& a) {
        a.timeToDes = 5.0f;
        a.fillCircle = fill;
        a.timeText = secs;
        a.ds = ds;
        a.buttonDiam = diamButton;
    });
    Die();
    adObj->SetActive(true);
    std::vector<std::string> shown;
    float lastFill = 1.0f;
    bool fillFalls = true;
    for (int i = 0; i < 60 * 6 && adObj->activeSelf(); ++i) {
        // Steps of 0.1 s: the first takes 5.0 down to about 4.9, shown as whole seconds, which is
        // why the list starts at 4 and not 5.
        Frame(0.1);
        // Once the button has closed, its text and ring no longer count, so the last values kept
        // come from a frame in which it was visible.
        if (!adObj->activeSelf()) break;
        if (shown.empty() || shown.back() != secs->text) shown.push_back(secs->text);
        // Equal values are allowed; only a rise between two frames fails the test.
        fillFalls = fillFalls && fill->fillAmount <= lastFill;
        lastFill = fill->fillAmount;
        // Ends the loop half a second or so after the countdown is due, so a button that never
        // closes fails the checks below instead of running all 360 steps.
        if (he_.engine().time().time > 5.5) break;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_TRUE(fillFalls);
    EXPECT_FLOAT_EQ(lastFill, 0.0f);
    EXPECT_FALSE(adObj->activeSelf());
    EXPECT_TRUE(diamButton->activeSelf());
}

TEST_F(DeathOffersTest, WatchedAdContinuesThenShowsTheButtonAgain) {
    eng::GameObject* adObj = eng::GameObject::Create("AdButton");
    // No ring or seconds text is wired, as this test is about the reward and not the countdown.
    AdButton* ad = adObj->AddComponentWith<AdButton>([&](AdButton& a) {
        a.ds = ds;
        a.buttonDiam = diamButton;
    });
    Frame();
    Die();
    // The fake gateway grants within the call, so the panel is already closed and the player
    // healed without another frame.
    ad->OnClick();
    ASSERT_EQ(gateway.requests, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(player->hp, player->maxHp);
    EXPECT_TRUE(adObj->activeSelf());
    // Continue runs first: a second death then a re-run shows the ad button after continuing.
    Die();
    // Hidden first, so that finding it active afterwards shows that the second grant brought it
    // back.
    adObj->SetActive(false);
    gateway.GrantAgain();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(adObj->activeSelf());
}

} // namespace
