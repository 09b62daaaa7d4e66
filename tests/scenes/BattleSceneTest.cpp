// The real battle scene, played headless through the same pointer routing a finger uses.

#include "scenes/BattleScene.hpp"
#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/DamageText.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/EnemyUntouch.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "frontend/AchievementNotice.hpp"
#include "frontend/DialogueManager.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "progression/ProgressionKeys.hpp"
#include "progression/UpgradeButtonState.hpp"
#include "scenes/BattlePotions.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ShopScene.hpp"
#include "tests/combat/ContentFixture.hpp"
#include "tests/scenes/FightClock.hpp"
#include "tests/scenes/LayoutCheck.hpp"
#include "timers/BuffGrant.hpp"
#include "world/DayTimer.hpp"

#include "core/AdurrencyMainGame.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/KeyShower.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/BackKey.hpp"
#include "frontend/Screen.hpp"
#include "frontend/SettingsSet.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>

namespace {

using eng::TestInput;

// One run of the game on a fresh engine; with a data folder the record lives in its preference store.
class Session {
  public:
    explicit Session(const std::optional<std::filesystem::path>& dataDir = std::nullopt,
                     std::shared_ptr<const ContentRegistry> content = nullptr) {
        ResetProcessState();
        if (dataDir) boot_ = std::make_unique<GameBoot>(*dataDir);
        he_ = std::make_unique<eng::HeadlessEngine>();
        RegisterGameScenes(he_->scenes(), content ? content : ContentRegistry::Shipped());
        he_->scenes().LoadSceneNow(BattleScene::kIndex);
        SceneFadeIn();
    }
    // The scene fades in from black; the fade takes the taps until it is done.
    void SceneFadeIn() { he_->RunFor(1.1); }
    ~Session() {
        he_.reset();
        boot_.reset();
        ResetProcessState();
    }

    BattleScene& scene() {
        BattleScene* s = BattleScene::Find();
        if (!s) throw std::runtime_error("battle scene not loaded");
        return *s;
    }
    InventorySaver& inv() { return *InventorySaver::inv; }
    Player& player() { return *scene().player; }
    EnemyDefault* enemy() {
        eng::GameObject* obj = eng::FindWithTag("Enemy");
        return obj ? obj->GetComponent<EnemyDefault>() : nullptr;
    }

    // Taps the tap area once every tick (0.05 s) until `done` holds or `seconds` of game time pass.
    bool TapUntil(const std::function<bool()>& done, double seconds) {
        return fightclock::TapUntil(
            *he_, [this] { return scene().tapArea; }, done, seconds, 3);
    }
    bool WaitUntil(const std::function<bool()>& done, double seconds) {
        return fightclock::WaitUntil(*he_, done, seconds);
    }

    void Tap(const eng::Ref<eng::GameObject>& control) { TapLikeAFinger(*he_, control.get()); }

    // Makes the enemy on the field strike for far more than the player can take.
    void MakeEnemyDeadly() {
        EnemyDefault* e = enemy();
        ASSERT_NE(e, nullptr);
        e->damage = player().maxHp * 1000;
    }

    eng::HeadlessEngine& he() { return *he_; }

  private:
    eng::Random rng_{20240611};
    eng::ScopedDefaultRandom scoped_{rng_};
    std::unique_ptr<GameBoot> boot_;
    std::unique_ptr<eng::HeadlessEngine> he_;
};

TEST(BattleScene, WaitsForTheStartControlWithEveryPartOnScreen) {
    Session s;
    BattleScene& b = s.scene();
    EXPECT_TRUE(Player::gameStops);
    for (const auto* obj : {&b.tapArea, &b.tapToStart, &b.pauseButton, &b.restButton, &b.homeButton,
                            &b.upgradePanel, &b.resetButton})
        EXPECT_TRUE(*obj && (*obj)->activeInHierarchy());
    for (const auto& up : b.upgradeButtons)
        EXPECT_TRUE(up && up->activeInHierarchy());
    EXPECT_FALSE(b.deathPanel->activeInHierarchy());
    EXPECT_FALSE(b.tapRest->activeInHierarchy());
    ASSERT_NE(s.enemy(), nullptr) << "the first enemy stands in the scene";
    EXPECT_EQ(b.hpText->text, "150/150"); // level 0: passive 50 + health track 100
    EXPECT_EQ(b.levelText->text, "0");

    // The start control covers the field: the first tap there starts the battle and hits nobody.
    const BigAmount enemyHp = s.enemy()->hp;
    EXPECT_EQ(eng::TestInput::Tap(b.tapArea.get()), b.tapToStart.get());
    s.he().Frames(6);
    EXPECT_EQ(s.enemy()->hp, enemyHp);
    EXPECT_FALSE(Player::gameStops);
    EXPECT_FALSE(b.tapToStart->activeInHierarchy());
    TestInput::Tap(b.tapArea.get());
    s.he().Frames(6);
    EXPECT_LT(s.enemy()->hp, enemyHp);
}

TEST(BattleScene, TapsKillEnemiesAndALevelPaysSpellPointsAndThreeUpgradePoints) {
    Session s;
    BattleScene& b = s.scene();
    s.Tap(b.tapToStart);
    ASSERT_TRUE(s.TapUntil([&] { return s.player().mobs >= 1; }, 20.0));
    EXPECT_GT(BigAmount::Parse(s.inv().GetString(CoreKeys::Money, "0")), BigAmount(0));
    EXPECT_EQ(b.goldText->text, MoneySystem::ValueToUI(s.inv().GetString(CoreKeys::Money, "0")));
    EXPECT_GT(s.player().exp, BigAmount(0));
    ASSERT_NE(s.enemy(), nullptr) << "the spawner brought the next enemy";
    // It steps in first, its strikes held by its own animation, and may strike once it has arrived.
    Enemy* next = s.enemy()->GetComponent<Enemy>();
    EXPECT_TRUE(next->stopAttack);
    s.he().RunFor(0.5);
    EXPECT_FALSE(next->stopAttack);

    ASSERT_TRUE(s.TapUntil([&] { return s.player().level >= 1; }, 60.0));
    EXPECT_EQ(s.inv().GetInt(CoreKeys::Level, 0), 1);
    // One spell point of the level itself and one of its reward.
    EXPECT_EQ(s.inv().GetInt(CoreKeys::SkillPoint, 0), 2);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::UpgradePoints, 0), 3);
    EXPECT_EQ(b.levelText->text, "1");
    EXPECT_EQ(b.pointsText->text, "+3");
    EXPECT_EQ(b.skillPointsText->text, "2");
    EXPECT_TRUE(b.levelUpNotice->activeInHierarchy());
    s.he().RunFor(2.0);
    EXPECT_FALSE(b.levelUpNotice->activeInHierarchy());

    // The damage upgrade takes one point and makes taps hit harder.
    const BigAmount before = b.em->damage;
    s.Tap(b.upgradeButtons[0]);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Dmg, 0), 1);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::UpgradePoints, 0), 2);
    EXPECT_GT(b.em->damage, before);
    // The track cannot pass the player's level.
    s.Tap(b.upgradeButtons[0]);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Dmg, 0), 1);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::UpgradePoints, 0), 2);
    s.Tap(b.upgradeButtons[1]);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Hp, 0), 1);
    EXPECT_EQ(s.player().maxHp, BigAmount(61 + 122)); // level 1: passive 61 + health track 122
}

TEST(BattleScene, DeathThenContinueForAnAdHealsAndTheStartControlBringsAnEnemy) {
    Session s;
    BattleScene& b = s.scene();
    s.Tap(b.tapToStart);
    s.MakeEnemyDeadly();
    ASSERT_TRUE(s.WaitUntil([&] { return b.deathPanel->activeInHierarchy(); }, 30.0));
    EXPECT_EQ(s.inv().GetString(CombatKeys::Health, ""), "0");
    EXPECT_EQ(s.player().die, 1);
    EXPECT_TRUE(Player::gameStops);
    EXPECT_FALSE(b.upgradePanel->activeInHierarchy());
    EXPECT_FALSE(b.tapArea->activeInHierarchy());

    s.Tap(b.adButtonObject);
    EXPECT_FALSE(b.deathPanel->activeInHierarchy());
    EXPECT_EQ(s.player().hp, s.player().maxHp);
    s.he().Frame();
    EXPECT_EQ(s.enemy(), nullptr) << "the enemy that killed the player is gone";
    EXPECT_TRUE(b.tapToStart->activeInHierarchy());
    s.Tap(b.tapToStart);
    EXPECT_FALSE(Player::gameStops);
    EXPECT_NE(s.enemy(), nullptr);
}

// The revival's button stands in the white column once the spell is learned: it raises the 30-second
// ward with its mark over the health bar, and a lethal strike within it brings the player back with the
// health of the spell's level instead of the death screen.
TEST(BattleScene, TheRevivalButtonRaisesTheWardThatTurnsALethalStrikeIntoARevival) {
    const std::filesystem::path dir = FreshDir("battle-ward");
    {
        Session s(dir);
        const SpellButton* unlearned = s.scene().spells.Find("revival");
        ASSERT_NE(unlearned, nullptr);
        EXPECT_FALSE(unlearned->slot->activeSelf()) << "not learned: hidden";
        s.inv().SetInt(CombatKeys::Skill6, 2); // 40 % back
        s.he().scenes().LoadScene(BattleScene::kIndex);
        s.he().Frame();
        s.SceneFadeIn();
        BattleScene& b = s.scene();
        const SpellButton* revival = b.spells.Find("revival");
        ASSERT_TRUE(revival && revival->slot->activeInHierarchy());
        const eng::Ref<eng::GameObject> mark = s.player().rebornObj;
        ASSERT_TRUE(mark);
        EXPECT_FALSE(mark->activeSelf());

        s.Tap(b.tapToStart);
        s.Tap(revival->slot);
        EXPECT_TRUE(s.player().reborn);
        EXPECT_TRUE(mark->activeInHierarchy());
        EXPECT_FALSE(revival->slot->GetComponent<eng::Button>()->interactable) << "cooling down";
        s.MakeEnemyDeadly();
        ASSERT_TRUE(s.WaitUntil([&] { return !s.player().reborn; }, 25.0));
        EXPECT_EQ(s.player().hp, s.player().maxHp * 40 / 100);
        EXPECT_FALSE(b.deathPanel->activeInHierarchy());
        EXPECT_FALSE(mark->activeSelf());
        // The next lethal strike, with the ward spent, kills.
        ASSERT_TRUE(s.WaitUntil([&] { return b.deathPanel->activeInHierarchy(); }, 30.0));
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir.string() + "-cloud");
}

TEST(BattleScene, ReloadPaysItsPenaltiesAndAPlayerWhoQuitDeadComesBackDead) {
    const std::filesystem::path dir = FreshDir("battle-reload");
    {
        Session s(dir);
        BattleScene& b = s.scene();
        s.Tap(b.tapToStart);
        ASSERT_TRUE(s.TapUntil([&] { return s.player().mobs >= 2; }, 20.0));
        s.inv().SetString(CoreKeys::Money, "199");
        s.inv().SetString(SaveKey{"MissS"}, "06/11/2024 10:00:00");
        s.inv().SetFloat(SaveKey{"StarFallRel"}, 12.5f);
        s.MakeEnemyDeadly();
        ASSERT_TRUE(s.WaitUntil([&] { return b.deathPanel->activeInHierarchy(); }, 30.0));

        // The ad offer runs out and the diamond offer takes its place; 0 diamonds cannot pay.
        ASSERT_TRUE(s.WaitUntil([&] { return b.diamondButtonObject->activeInHierarchy(); }, 7.0));
        EXPECT_FALSE(b.adButtonObject->activeInHierarchy());
        s.Tap(b.diamondButtonObject);
        EXPECT_TRUE(b.deathPanel->activeInHierarchy());

        s.Tap(b.reloadButton);
        EXPECT_EQ(s.inv().GetString(CoreKeys::Money, ""), "80"); // 199 / 100 * 80
        EXPECT_EQ(s.inv().GetString(CombatKeys::Experience, ""), "0");
        EXPECT_FALSE(s.inv().HasKey(CombatKeys::Health));
        EXPECT_FALSE(s.inv().HasKey(SaveKey{"MissS"}));
        EXPECT_FALSE(s.inv().HasKey(SaveKey{"StarFallRel"}));
        EXPECT_FLOAT_EQ(s.inv().GetFloat(CombatKeys::DeathBuffChecker, 0.0f), 180.0f);
        // A young save goes back to the start scene.
        ASSERT_TRUE(s.WaitUntil([&] { return s.he().scenes().ActiveSceneIndex() == 0; }, 5.0));
        EXPECT_EQ(BattleScene::Find(), nullptr);

        // Back in battle, full health; then die and quit while dead.
        s.he().scenes().LoadScene(BattleScene::kIndex);
        s.he().Frame();
        s.SceneFadeIn();
        EXPECT_EQ(s.player().hp, s.player().maxHp);
        EXPECT_FALSE(s.scene().deathPanel->activeInHierarchy());
        s.Tap(s.scene().tapToStart);
        s.MakeEnemyDeadly();
        ASSERT_TRUE(s.WaitUntil([&] { return s.scene().deathPanel->activeInHierarchy(); }, 30.0));
        s.he().engine().SendApplicationQuit();
    }
    {
        Session s(dir);
        EXPECT_EQ(s.inv().GetString(CombatKeys::Health, ""), "0");
        EXPECT_TRUE(s.scene().deathPanel->activeInHierarchy());
        EXPECT_FALSE(s.scene().tapToStart->activeInHierarchy());
        EXPECT_FALSE(s.scene().tapArea->activeInHierarchy());
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir.string() + "-cloud");
}

} // namespace

namespace {

// Every screen of the battle, as the player meets it: no caption or button lies over another.
TEST(BattleScene, NoWidgetOfAScreenLiesOverAnother) {
    Session s;
    BattleScene& b = s.scene();
    eng::GameObject* canvas = b.upgradePanel->parent();
    auto expectClear = [](eng::GameObject* root, const char* when) {
        for (const std::string& overlap : layout_check::Overlaps(root))
            ADD_FAILURE() << when << ": " << overlap;
    };
    expectClear(canvas, "waiting for the start");
    s.Tap(b.tapToStart);
    expectClear(canvas, "in battle");
    s.Tap(b.pauseButton);
    expectClear(b.tapPause.get(), "paused");
    s.Tap(b.tapPause);
    s.MakeEnemyDeadly();
    ASSERT_TRUE(s.WaitUntil([&] { return b.deathPanel->activeInHierarchy(); }, 30.0));
    expectClear(b.deathPanel.get(), "dead, ad offer");
    ASSERT_TRUE(s.WaitUntil([&] { return b.diamondButtonObject->activeInHierarchy(); }, 7.0));
    expectClear(b.deathPanel.get(), "dead, diamond offer");
}

} // namespace

namespace {

// Home leaves the battle for the title screen whatever the tutorial step: a player past it must not
// get the same fight again.
TEST(BattleScene, HomeLeadsToTheTitleScreen) {
    for (int guide : {0, 19}) {
        Session s;
        s.inv().SetInt(CombatKeys::Guide, guide);
        s.Tap(s.scene().homeButton);
        EXPECT_TRUE(s.WaitUntil([&] { return s.he().scenes().ActiveSceneIndex() == 0; }, 3.0))
            << "guide " << guide;
        EXPECT_EQ(BattleScene::Find(), nullptr) << "guide " << guide;
    }
}

} // namespace

namespace {

TEST(BattleScene, APauseBeforeTheStartEndsStillWaitingForTheStart) {
    Session s;
    BattleScene& b = s.scene();
    s.Tap(b.pauseButton);
    ASSERT_TRUE(b.tapPause->activeInHierarchy());
    s.Tap(b.tapPause);
    EXPECT_FALSE(b.tapPause->activeInHierarchy());
    EXPECT_TRUE(b.pauseButton->activeInHierarchy());
    EXPECT_TRUE(b.tapToStart->activeInHierarchy());
    const BigAmount hp = s.player().hp;
    s.he().RunFor(10.0);
    EXPECT_TRUE(Player::gameStops);
    EXPECT_EQ(s.player().hp, hp) << "the enemy struck before the battle was started";

    // A pause in battle still ends in battle.
    s.Tap(b.tapToStart);
    s.Tap(b.pauseButton);
    EXPECT_TRUE(Player::gameStops);
    s.Tap(b.tapPause);
    EXPECT_FALSE(Player::gameStops);
}

} // namespace

namespace {

// The upgrade panel as a new player meets it: every "+" locked until the first level, then the damage
// "+" bright; the reset asks before its ad and the rest it announces follows the yes.
TEST(BattleScene, PlusButtonsFollowTheRulesAndTheResetAsksFirst) {
    Session s;
    BattleScene& b = s.scene();
    auto* damagePlus = b.upgradeButtons[0]->GetComponent<UpgradeButtonState>();
    ASSERT_NE(damagePlus, nullptr);
    EXPECT_EQ(damagePlus->shown(), UpgradeManager::TrackState::Capped);
    s.Tap(b.tapToStart);
    ASSERT_TRUE(s.TapUntil([&] { return s.player().level >= 1; }, 60.0));
    s.he().Frame();
    EXPECT_EQ(damagePlus->shown(), UpgradeManager::TrackState::Ready);
    s.Tap(b.upgradeButtons[0]);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Dmg, -1), 1);
    EXPECT_EQ(damagePlus->shown(), UpgradeManager::TrackState::Capped) << "the damage track is at the level";

    const int points = b.upgrades->points;
    s.Tap(b.resetButton);
    EXPECT_TRUE(b.resetQuestion->activeInHierarchy());
    s.Tap(b.resetNo);
    EXPECT_FALSE(b.resetQuestion->activeInHierarchy());
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Dmg, -1), 1) << "no reset without a yes";
    s.Tap(b.resetButton);
    s.Tap(b.resetYes);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Dmg, -1), 0);
    EXPECT_EQ(b.upgrades->points, points + 1);
    EXPECT_TRUE(s.WaitUntil([&] { return b.tapRest->activeInHierarchy(); }, 2.0)) << "the rest follows";
}

} // namespace

namespace {

eng::GameObject* Under(eng::GameObject* root, const std::string& path) {
    return root ? Screen("battle", {root}).TryNode(root->name + "/" + path) : nullptr;
}

} // namespace

// The scene takes its enemies, maps and day length from the registry it is handed, not from the shipped
// files: on the two-map fixture the first enemy is the fixture's, the night comes after the fixture's
// day, and the fight goes on with the fixture's enemies.
TEST(BattleScene, IsBuiltOnTheContentItIsHanded) {
    content_fixture::Fixture f;
    f.maps["dayNight"]["daySeconds"] = 20; // the clock's day is the table's too
    const auto shipped = ContentRegistry::Shipped();
    ContentTables tables = shipped->tables();
    tables.enemies = EnemyContent::Parse(f.Sources());
    tables.maps = MapContent::Parse("maps.json", f.MapsText(), tables.enemies);
    const auto content = std::make_shared<const ContentRegistry>(std::move(tables));
    Session s(std::nullopt, content);
    BattleScene& b = s.scene();
    EXPECT_EQ(b.spawner->enemiesOnLevel.size(), 2u);
    ASSERT_NE(s.enemy(), nullptr);
    EXPECT_EQ(s.enemy()->gameObject()->name, "rat");
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Day, 0), 0);
    s.he().RunFor(22.0);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Day, 0), 1) << "the night did not come after the table's day";
    s.Tap(b.tapToStart);
    ASSERT_TRUE(s.TapUntil([&] { return s.player().mobs >= 2; }, 30.0));
    ASSERT_NE(s.enemy(), nullptr);
    const std::set<std::string> fixtureEnemies{"rat", "bat", "dragon", "ghost"};
    EXPECT_EQ(fixtureEnemies.count(s.enemy()->gameObject()->name), 1u) << s.enemy()->gameObject()->name;
}

TEST(BattleScene, TheTreasuryTheKeyCounterTheSettingsAndTheSaveRequestsAreInReach) {
    Session s;
    eng::GameObject* canvas = eng::Engine::Require().FindByName("BattleCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(eng::FindObjectOfType<StoreAutoSave>(), nullptr) << "no throttled save request in the scene";

    // The gold counter opens the treasury: the record's figures, the key counter and the two ads.
    s.Tap(Under(canvas, "Hud/Gold"));
    s.he().RunFor(0.2);
    eng::GameObject* wallet = Under(canvas, "Wallet");
    ASSERT_TRUE(wallet && wallet->activeInHierarchy());
    eng::GameObject* keys = eng::FindWithTag("Keys");
    ASSERT_NE(keys, nullptr) << "no key counter on screen";
    EXPECT_NE(keys->GetComponent<KeyShower>(), nullptr);
    EXPECT_EQ(keys->GetComponent<eng::Text>()->text, "0");
    ASSERT_NE(eng::FindObjectOfType<CurrencyViewer>(), nullptr);
    const BigAmount diamonds = s.scene().ms->GetDiamonds();
    s.Tap(Under(canvas, "Wallet/Card/Face/AdDiamonds"));
    s.he().RunFor(0.5);
    EXPECT_EQ(s.scene().ms->GetDiamonds(), diamonds + AdurrencyMainGame::kDiamonds) << "the ad paid nothing";
    s.Tap(Under(canvas, "Wallet/Card/Face/Close"));
    EXPECT_FALSE(wallet->activeInHierarchy());

    // The pause offers the settings.
    s.Tap(s.scene().pauseButton);
    s.he().RunFor(0.2);
    s.Tap(Under(canvas, "TapPause/SettingsButton"));
    s.he().RunFor(0.2);
    auto* settings = eng::FindObjectOfType<SettingsSet>();
    ASSERT_NE(settings, nullptr) << "the settings panel is not open";
    EXPECT_TRUE(settings->gameObject()->activeInHierarchy());

    // Back (Escape) closes the settings first, then the pause the way a tap on it does: its pause and
    // rest buttons come back.
    EXPECT_TRUE(BackKey::Press());
    s.he().RunFor(0.2);
    EXPECT_FALSE(settings->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Under(canvas, "TapPause")->activeInHierarchy());
    EXPECT_FALSE(s.scene().pauseButton->activeInHierarchy());
    EXPECT_TRUE(BackKey::Press());
    s.he().RunFor(0.2);
    EXPECT_FALSE(Under(canvas, "TapPause")->activeInHierarchy());
    EXPECT_TRUE(s.scene().pauseButton->activeInHierarchy()) << "the pause was hidden, not ended";
    EXPECT_EQ(s.he().scenes().ActiveSceneIndex(), 1);
}

namespace {

eng::UiRect RectOf(const eng::GameObject* obj) {
    return obj->GetComponent<eng::RectTransform>()->WorldRect();
}

bool Inside(const eng::UiRect& in, const eng::UiRect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

bool Meet(const eng::UiRect& a, const eng::UiRect& b) {
    const eng::UiRect cut = eng::UiRect::Intersect(a, b);
    return cut.w > 0.5f && cut.h > 0.5f;
}

// The level-up and achievement notices share a band under the top bar: neither covers a counter of the
// top bar or the other notice, and the damage numbers of a fight stay below the band.
TEST(BattleScene, NoticesHaveABandOfTheirOwnAndNumbersKeepBelowIt) {
    Session s;
    BattleScene& b = s.scene();
    eng::GameObject* band = s.he().engine().FindByName("NoticeBand");
    ASSERT_NE(band, nullptr);
    ASSERT_NE(AchievementNotice::instance, nullptr);
    eng::GameObject* achievement = AchievementNotice::instance->panel.get();
    ASSERT_NE(achievement, nullptr);
    const eng::UiRect bandRect = RectOf(band);
    b.levelUpNotice->SetActive(true);
    EXPECT_TRUE(Inside(RectOf(b.levelUpNotice.get()), bandRect));
    EXPECT_TRUE(Inside(RectOf(achievement), bandRect));
    EXPECT_FALSE(Meet(RectOf(b.levelUpNotice.get()), RectOf(achievement)));
    std::vector<eng::GameObject*> hud;
    layout_check::Collect(b.homeButton->parent(), hud);
    ASSERT_FALSE(hud.empty());
    for (eng::GameObject* w : hud)
        EXPECT_FALSE(Meet(RectOf(w), bandRect)) << layout_check::Path(w) << " lies in the notice band";
    b.levelUpNotice->SetActive(false);

    s.Tap(b.tapToStart);
    // Whatever stands on the field carries its text anchor right under the band, as the tallest do.
    float highest = 1e9f;
    auto fight = [&] {
        if (eng::GameObject* e = eng::FindWithTag("Enemy"))
            if (Enemy* enemy = e->GetComponent<Enemy>(); enemy && enemy->spawnTextTransfrom)
                enemy->spawnTextTransfrom->GetComponent<eng::RectTransform>()->SetWorldPosition(
                    {bandRect.x + bandRect.w / 2, bandRect.y + bandRect.h + 20.0f});
        for (DamageText* number : eng::FindObjectsOfType<DamageText>())
            highest = std::min(highest, RectOf(number->gameObject()).y);
        return b.em->numberSpread.placed() >= 12;
    };
    ASSERT_TRUE(s.TapUntil(fight, 30.0));
    EXPECT_GE(highest, bandRect.y + bandRect.h - 0.5f) << "a number in the band";
}

} // namespace

namespace {

// The chosen map by night: its night sky, the stars and the moon; the night ends after 360 s of play
// under the clock's fader, and the same map's day look follows.
TEST(BattleScene, TheSkyFollowsTheChosenMapAndTheTimeOfDay) {
    Session s;
    s.inv().SetInt(CombatKeys::Map, 1);
    s.inv().SetInt(CombatKeys::Day, 1);
    eng::GameObject::Destroy(DayTimer::instance->gameObject()); // a new launch: the clock reads the night
    s.he().Frame();
    const auto content = ContentRegistry::Shipped();
    BootPersistentObjects(s.he().engine(), *content);
    s.he().scenes().LoadSceneNow(BattleScene::kIndex);
    s.SceneFadeIn();
    const MapDef& map = content->maps().Map(1);
    auto sky = [] { return eng::FindByName("Sky")->GetComponent<eng::Image>()->color; };
    auto top = [] { return eng::FindByName("Bands")->GetChild(0)->GetComponent<eng::Image>()->color; };
    auto look = [](const ContentColor& c) { return eng::Color{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ(sky(), look(map.nightSkyC));
    EXPECT_EQ(top(), look(map.backgroundNight.top));
    const eng::Ref<eng::GameObject> stars = eng::FindByName("Stars"); // found only while shown
    ASSERT_TRUE(stars);
    EXPECT_EQ(eng::FindByName("Celestial")->GetComponent<eng::Image>()->sprite, "moon");

    // The fader of the switch lies over the whole screen and is found by its tag.
    eng::GameObject* fader = eng::FindWithTag("DNF");
    ASSERT_NE(fader, nullptr);
    bool frozenUnderIt = false;
    const eng::ScopedListener spy = DayTimer::instance->changeTime.Listen([&] {
        frozenUnderIt =
            fader->GetComponent<eng::CanvasGroup>()->alpha == 1.0f && eng::Time::timeScale() == 0.0f;
    });
    s.he().RunFor(364.0, 0.1);
    EXPECT_TRUE(frozenUnderIt);
    EXPECT_EQ(s.inv().GetInt(CombatKeys::Day, -1), 0);
    EXPECT_EQ(sky(), look(map.daySkyC));
    EXPECT_EQ(top(), look(map.backgroundDay.top));
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_EQ(eng::FindByName("Celestial")->GetComponent<eng::Image>()->sprite, "sun");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(BattleScene, AHiredHelperStrikesOnItsOwnAndALevelWithItemsHaltsTheGameUntilTheRewardIsTaken) {
    Session s;
    s.inv().AddNoQuestions(153, 3); // the knight, level 3
    s.he().scenes().LoadSceneNow(BattleScene::kIndex);
    s.he().RunFor(1.1);
    BattleScene& b = s.scene();
    ASSERT_TRUE(b.helperTiles[0]->activeInHierarchy());
    EXPECT_EQ(b.helpers[0]->countText->text, "3");
    for (std::size_t k = 1; k < b.helperTiles.size(); ++k)
        EXPECT_FALSE(b.helperTiles[k]->activeInHierarchy()) << "helper " << k << " is not hired";

    s.Tap(b.tapToStart);
    ASSERT_NE(s.enemy(), nullptr);
    int strikes = 0;
    s.enemy()->GetComponent<Enemy>()->wasDamaged =
        [&, inner = s.enemy()->GetComponent<Enemy>()->wasDamaged](const BigAmount& d) {
            ++strikes;
            if (inner) inner(d);
        };
    s.he().RunFor(2.2); // no tap: only the knight strikes, every 2 s
    EXPECT_EQ(strikes, 1);
    // Its strike shows for the length of the effect's clip, whose end removes it.
    EXPECT_NE(eng::FindByName("HelperStrike"), nullptr);
    s.he().RunFor(0.3);
    EXPECT_EQ(eng::FindByName("HelperStrike"), nullptr);

    // Level 2 gives a potion and a message: the game halts until the reward is taken.
    Player& p = s.player();
    p.IncreaseExp(p.expOnLevel[0] + p.expOnLevel[1]);
    ASSERT_EQ(s.inv().GetInt(CoreKeys::Level, 0), 2);
    EXPECT_TRUE(b.levelReward->activeInHierarchy());
    s.he().RunFor(1.5);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    const int potions = s.inv().saveData.savedCount[101];
    s.he().RunFor(5.0);
    EXPECT_EQ(strikes, 1) << "the helpers wait while the game is halted";
    s.Tap(b.takeReward);
    EXPECT_EQ(s.inv().saveData.savedCount[101], potions + 1);
    s.he().RunFor(2.5);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(b.levelReward->activeInHierarchy());

    // A tap on a helper opens their camp.
    s.Tap(b.helperTiles[0]);
    s.he().RunFor(1.5);
    EXPECT_EQ(s.he().scenes().ActiveSceneIndex(), 9);
}

// The scene's fade counts fixed steps, which stop with the clock: a reward's halt must never catch a
// fade half-way, or its cover stays over the take button for good.
TEST(BattleScene, ALevelRewardNeverHaltsTheGameUnderTheScenesFade) {
    Session s;
    s.inv().SetInt(ProgressionKeys::RegardLevel, 1);
    SceneChanger* changer = eng::FindObjectOfType<SceneChanger>();
    ASSERT_NE(changer, nullptr);
    // Level 2 (a potion and a message to take) comes as the player leaves for the title.
    changer->FadeTo(0);
    Player& p = s.player();
    p.IncreaseExp(p.expOnLevel[0] + p.expOnLevel[1]);
    ASSERT_EQ(s.inv().GetInt(CoreKeys::Level, 0), 2);
    s.he().RunFor(2.0);
    EXPECT_EQ(s.he().scenes().ActiveSceneIndex(), 0) << "the fade-out stood still under a halted clock";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(s.inv().GetInt(ProgressionKeys::RegardLevel, 0), 1);

    // Back in the battle the reward still owed opens with the scene: the cover lifts first, then the
    // game halts with the take button in reach.
    s.he().scenes().LoadSceneNow(BattleScene::kIndex);
    s.SceneFadeIn();
    s.he().RunFor(1.5);
    BattleScene& b = s.scene();
    ASSERT_TRUE(b.levelReward->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    s.Tap(b.takeReward);
    EXPECT_EQ(s.inv().GetInt(ProgressionKeys::RegardLevel, 0), 2);
    s.he().RunFor(2.5);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(b.levelReward->activeInHierarchy());
}

} // namespace

namespace {

// The potions, their offer and the buffs, as a finger reaches them on the battle screen.
TEST(BattleScene, ThePotionOfferThePotionsAndTheBuffIndicatorsWorkByTouch) {
    Session s;
    BattlePotions* p = BattlePotions::Find();
    ASSERT_NE(p, nullptr);
    for (const auto& plus : p->plusButtons)
        EXPECT_TRUE(plus && plus->activeInHierarchy()) << "every potion has its \"+\"";
    for (const auto& potion : p->potionButtons)
        EXPECT_FALSE(potion->activeInHierarchy()) << "no potions yet: no potion buttons";
    for (const eng::Component* c : std::initializer_list<const eng::Component*>{
             p->goldBuff.get(), p->expBuff.get(), p->dmgBuff.get(), p->deathBuff.get()})
        EXPECT_FALSE(c->gameObject()->activeInHierarchy());

    // "+" beside the damage potion: the offer opens and holds the game; watching the ad grants one.
    s.Tap(p->plusButtons[BattlePotions::kDamage]);
    ASSERT_TRUE(p->offerPanel->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    const int saves = s.inv().saveCount();
    s.Tap(p->offerYes);
    EXPECT_FALSE(p->offerPanel->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    eng::GameObject* damage = p->potionButtons[BattlePotions::kDamage].get();
    ASSERT_TRUE(damage->activeInHierarchy());
    EXPECT_EQ(p->potions[BattlePotions::kDamage]->countT->text, "1");
    EXPECT_GT(s.inv().saveCount(), saves) << "the grant asked for a save";
    // The offer rests now: opened again, it says when and cannot be watched.
    s.Tap(p->plusButtons[BattlePotions::kHealth]);
    EXPECT_FALSE(p->offerYes->GetComponent<eng::Button>()->interactable);
    EXPECT_NE(s.he().engine().FindByName("Wait")->GetComponent<eng::Text>()->text, "");
    s.Tap(p->offerNo);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // Drinking it raises the damage of every tap.
    s.Tap(s.scene().tapToStart);
    const BigAmount plain = s.scene().em->damage;
    s.Tap(damage);
    EXPECT_EQ(s.scene().em->potionDmg, 50);
    EXPECT_TRUE(p->potions[BattlePotions::kDamage]->passiveCash->activeInHierarchy());
    EnemyDefault* e = s.enemy();
    ASSERT_NE(e, nullptr);
    const BigAmount before = e->hp;
    s.Tap(s.scene().tapArea);
    s.he().Frames(4);
    const BigAmount hit = before - e->hp;
    EXPECT_TRUE(hit == plain + plain * 50 / 100 || hit > plain + plain * 50 / 100) << hit.ToString();

    // A buff granted by a reward shows at once with its time.
    BuffGrant::Grant(BuffGrant::Kind::Gold, 1800.0f);
    EXPECT_TRUE(p->goldBuff->gameObject()->activeInHierarchy());
    EXPECT_EQ(s.scene().ms->goldBuff, 20);
    EXPECT_EQ(p->goldBuff->timeT->text, "30:00");
}

// A damage potion bought in the shop and drunk, the game quit mid-effect and opened again: the effect goes on
// with the time it had. Then a death and a reload: the potion ends and the taps are a fifth weaker for 3
// minutes of play.
TEST(BattleScene, APotionOutlivesAQuitAndAReloadAfterDeathWeakensTheTapsForThreeMinutes) {
    const std::filesystem::path dir = FreshDir("battle-potions");
    {
        Session s(dir);
        s.inv().SetInt(CombatKeys::Guide, 19); // past the tutorial: the reload leads back to the battle
        // Two damage potions from the shop, through its tab, offer and buy button.
        s.inv().SetString(SaveKey{"Money"}, "1000");
        s.he().scenes().LoadSceneNow(ShopScene::kIndex);
        s.SceneFadeIn();
        ShopScene& shop = *ShopScene::Find();
        s.Tap(eng::Ref<eng::GameObject>(shop.tabs[1]->gameObject()));
        for (int i = 0; i < 2; ++i) {
            s.Tap(eng::Ref<eng::GameObject>(shop.OfferOf(ItemIds::DamagePotion)->gameObject()));
            s.Tap(eng::Ref<eng::GameObject>(shop.panel.btn->gameObject()));
            s.Tap(shop.panel.bought);
        }
        ASSERT_EQ(s.inv().saveData.savedCount[ItemIds::DamagePotion], 2);
        s.he().scenes().LoadSceneNow(BattleScene::kIndex);
        s.SceneFadeIn();
        BattlePotions* p = BattlePotions::Find();
        s.Tap(s.scene().tapToStart);
        s.Tap(p->potionButtons[BattlePotions::kDamage]);
        ASSERT_EQ(s.scene().em->potionDmg, 50);
        s.he().RunFor(20.5);
        s.he().engine().SendApplicationQuit();
    }
    {
        Session s(dir);
        BattlePotions* p = BattlePotions::Find();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(s.scene().em->potionDmg, 50) << "the effect resumed";
        EXPECT_EQ(p->potions[BattlePotions::kDamage]->effectT->text, "38");
        // 60 s of effect, about 21 of them before the quit and 1 in the fade-in.
        s.he().RunFor(37.0);
        EXPECT_EQ(s.scene().em->potionDmg, 50);
        s.he().RunFor(1.5);
        EXPECT_EQ(s.scene().em->potionDmg, 0);

        s.he().RunFor(1.5); // the lock outlasts the effect by a second
        p->potions[BattlePotions::kDamage]->UseDmg();
        ASSERT_EQ(s.scene().em->potionDmg, 50);
        const BigAmount full = s.scene().em->damage;
        s.Tap(s.scene().tapToStart);
        s.MakeEnemyDeadly();
        ASSERT_TRUE(s.WaitUntil([&] { return s.scene().deathPanel->activeInHierarchy(); }, 30.0));
        s.Tap(s.scene().reloadButton);
        ASSERT_TRUE(s.WaitUntil(
            [&] { return BattleScene::Find() && BattleScene::Find()->em && s.scene().em->deathBuff == 20; },
            5.0));
        s.SceneFadeIn();
        BattleScene& b = s.scene();
        EXPECT_EQ(b.em->potionDmg, 0) << "the reload ended the potion";
        EXPECT_EQ(b.em->damage, full - full / 100 * 20);
        EXPECT_TRUE(BattlePotions::Find()->deathBuff->gameObject()->activeInHierarchy());
        // The penalty takes the taps down: a hit deals the lowered damage (or its critical).
        s.Tap(b.tapToStart);
        EnemyDefault* e = s.enemy();
        ASSERT_NE(e, nullptr);
        const BigAmount before = e->hp;
        s.Tap(b.tapArea);
        s.he().Frames(4);
        const BigAmount hit = before - e->hp;
        EXPECT_TRUE(hit == b.em->damage || hit == b.em->criticalDamage) << hit.ToString();
        EXPECT_LT(hit, full + full) << hit.ToString();
        // Three minutes of play later the damage is whole again.
        Player::gameStops = true; // the enemy holds while the clock runs
        s.he().RunFor(177.0);
        EXPECT_EQ(b.em->deathBuff, 20);
        s.he().RunFor(3.0);
        EXPECT_EQ(b.em->deathBuff, 0);
        EXPECT_EQ(b.em->damage, full);
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir.string() + "-cloud");
}

} // namespace

// The fuse enemy comes in the passive enemies' turn. Three taps set it off: it explodes on the player and
// the next enemy comes; left alone, its fuse burns out and it pays like a kill.
TEST(BattleScene, AFuseEnemyExplodesUnderThreeTapsAndPaysWhenLeftAlone) {
    Session s;
    BattleScene& b = s.scene();
    s.Tap(b.tapToStart);
    auto fuse = std::find_if(b.spawner->passiveEnemies.begin(), b.spawner->passiveEnemies.end(),
                             [](const eng::Prefab& p) { return p.name == "powder_imp"; });
    ASSERT_NE(fuse, b.spawner->passiveEnemies.end());
    auto bringFuse = [&] {
        if (eng::GameObject* current = eng::FindWithTag("Enemy")) eng::GameObject::Destroy(current);
        s.he().Frame();
        eng::GameObject* obj =
            eng::Instantiate(*fuse, b.spawner->gameObject()->position(), b.spawner->gameObject()->parent());
        s.he().Frame();
        return eng::Ref<eng::GameObject>(obj);
    };

    eng::Ref<eng::GameObject> first = bringFuse();
    ASSERT_NE(first->GetComponent<EnemyUntouch>(), nullptr);
    const int kills = s.player().mobs;
    const BigAmount hp = s.player().hp;
    s.he().RunFor(1.0); // past its waking
    for (int tap = 0; tap < 3; ++tap) {
        TestInput::Tap(b.tapArea.get());
        s.he().RunFor(0.3);
    }
    ASSERT_TRUE(s.WaitUntil([&] { return !first; }, 2.0)) << "the explosion removes it";
    EXPECT_LT(s.player().hp, hp);
    EXPECT_EQ(s.player().mobs, kills);
    s.he().Frame();
    EXPECT_NE(eng::FindWithTag("Enemy"), nullptr) << "the next enemy came";

    eng::Ref<eng::GameObject> second = bringFuse();
    const BigAmount gold = BigAmount::Parse(s.inv().GetString(CoreKeys::Money, "0"));
    ASSERT_TRUE(s.WaitUntil([&] { return !second; }, 10.0)) << "its fuse burns out and it leaves";
    EXPECT_EQ(s.player().mobs, kills + 1);
    EXPECT_GT(BigAmount::Parse(s.inv().GetString(CoreKeys::Money, "0")), gold);
    s.he().Frame();
    eng::GameObject* next = eng::FindWithTag("Enemy");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(eng::FindObjectsOfType<Enemy>().size(), 1u) << "one enemy, not two";
}
