// The boss fight (scene 4), played headless through the same pointer routing a finger uses.

#include "scenes/BossScene.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattlePotions.hpp"
#include "tests/scenes/FightClock.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <functional>

namespace {

using Phase = BossPlantera::Phase;

class BossSceneTest : public GameSceneFixture {
  protected:
    ~BossSceneTest() override { Player::gameStops = false; }

    BossScene& scene() {
        BossScene* s = BossScene::Find();
        if (!s) throw std::runtime_error("boss scene not loaded");
        return *s;
    }
    // Taps the field every 0.1 s until `done` holds or `seconds` pass.
    bool TapUntil(const std::function<bool()>& done, double seconds) {
        return fightclock::TapUntil(
            *he_, [this] { return scene().tapArea; }, done, seconds, 6);
    }
    bool WaitUntil(const std::function<bool()>& done, double seconds) {
        return fightclock::WaitUntil(*he_, done, seconds);
    }
};

TEST_F(BossSceneTest, EveryPartIsOnScreenAndTheBossWaitsForTheChallenge) {
    Load(BossScene::kIndex);
    BossScene& s = scene();
    ASSERT_TRUE(s.boss);
    EXPECT_EQ(eng::FindWithTag("Enemy"), s.boss->gameObject());
    const GameManager& gm = *GameManager::instance;
    EXPECT_EQ(s.boss->maxHp, gm.mobHealthForLevel[0] * 1500);
    EXPECT_FALSE(s.bossName->text.empty());
    EXPECT_EQ(s.bossHpText->text, MoneySystem::ValueToUI(s.boss->maxHp.ToString()) + "/" +
                                      MoneySystem::ValueToUI(s.boss->maxHp.ToString()));
    for (const eng::Ref<eng::GameObject>& part : {s.tapToStart, s.homeButton, s.tapArea})
        EXPECT_TRUE(part->activeInHierarchy()) << part->name;
    ASSERT_NE(BattlePotions::Find(), nullptr);
    EXPECT_TRUE(BattlePotions::Find()->gameObject()->activeInHierarchy());
    ASSERT_NE(s.spells.Find("starfall"), nullptr);
    ASSERT_NE(s.spells.Find("revival"), nullptr) << "the ward is at hand in the boss fight too";
    EXPECT_TRUE(s.spells.Find("starfall")->slot->activeInHierarchy());
    EXPECT_FALSE(s.victory->activeInHierarchy());
    EXPECT_FALSE(s.deathPanel->activeInHierarchy());

    he_->RunFor(20.0);
    EXPECT_EQ(s.boss->phase(), Phase::Waiting) << "nothing happens before the challenge";
    Tap(s.tapToStart.get());
    EXPECT_EQ(s.boss->phase(), Phase::Open);
    EXPECT_FALSE(s.tapToStart->activeInHierarchy());
    const BigAmount before = s.boss->hp;
    Tap(s.tapArea.get());
    EXPECT_LT(s.boss->hp, before) << "a tap hits the boss";
}

// The boss's spores and its heal on waking throw the particles of the poison cloud and the helpers' heal,
// and its helpers strike and heal with the battle's effects.
TEST_F(BossSceneTest, TheSporesTheHealAndTheHelpersThrowTheirParticles) {
    Load(BossScene::kIndex);
    BossScene& s = scene();
    ASSERT_TRUE(s.boss);
    s.boss->damage = BigAmount(1); // the player lives through the spores
    Tap(s.tapToStart.get());
    const auto throws = [](const char* effect) {
        const eng::GameObject* obj = eng::FindByName(effect);
        return obj && obj->GetComponent<eng::ParticleSystem>() != nullptr;
    };
    EXPECT_TRUE(WaitUntil([&] { return throws("Spores"); }, 20.0)) << "the spores fly with their particles";
    EXPECT_TRUE(WaitUntil([&] { return throws("BossHeal"); }, 20.0)) << "the heal on waking";
    for (const eng::Ref<Helper>& helper : s.helpers) {
        ASSERT_TRUE(helper);
        for (const eng::Prefab* effect : {&helper->atackEffect, &helper->healEffect}) {
            eng::GameObject* obj = eng::Instantiate(*effect, eng::Vec3{}, s.helperTiles[0].get());
            EXPECT_NE(obj->GetComponent<eng::ParticleSystem>(), nullptr) << obj->name;
        }
    }
}

// A player with strong gear challenges the boss, dies to its spores once, continues for an ad with the
// boss as it was, beats it and takes the victory, which is stored and leads back to the battle.
TEST_F(BossSceneTest, APlayerDiesContinuesWithTheBossAsItWasBeatsItAndTakesTheVictory) {
    // Gear that takes a twentieth of the boss with one hit, and a player the spores kill.
    Load(BossScene::kIndex);
    inv().SetString(CombatKeys::DmgArmor, (scene().boss->maxHp / 20).ToString());
    Load(BossScene::kIndex);
    BossScene& s = scene();
    Tap(s.tapToStart.get());
    s.boss->damage = s.player->maxHp; // one spore is enough

    // The first spores: untouchable while they fly, then the player falls.
    ASSERT_TRUE(WaitUntil([&] { return s.boss->phase() == Phase::Spores; }, 15.0));
    const BigAmount atSpores = s.boss->hp;
    Tap(s.tapArea.get());
    EXPECT_EQ(s.boss->hp, atSpores) << "a miss while the spores fly";
    ASSERT_TRUE(WaitUntil([&] { return s.deathPanel->activeInHierarchy(); }, 5.0));
    EXPECT_EQ(s.player->die, 1);
    he_->RunFor(5.0);
    EXPECT_EQ(s.player->die, 1) << "the remaining spores do not kill again";

    const BigAmount hpAtDeath = s.boss->hp;
    Tap(s.adButtonObject.get());
    EXPECT_FALSE(s.deathPanel->activeInHierarchy());
    EXPECT_EQ(s.player->hp, s.player->maxHp);
    ASSERT_TRUE(s.boss) << "the boss stays";
    EXPECT_EQ(s.boss->hp, hpAtDeath);
    ASSERT_TRUE(s.tapToStart->activeInHierarchy());
    Tap(s.tapToStart.get());
    EXPECT_FALSE(Player::gameStops);

    s.boss->damage = BigAmount(1); // the rest of the fight is survivable
    ASSERT_TRUE(TapUntil([&] { return s.boss->phase() == Phase::Dead; }, 120.0));
    EXPECT_EQ(s.boss->hp, BigAmount(0));
    EXPECT_FALSE(s.tapArea->activeInHierarchy()) << "the fighting controls go";
    ASSERT_TRUE(WaitUntil([&] { return s.victory->activeInHierarchy(); }, 4.0));
    EXPECT_FALSE(inv().HasKey(CombatKeys::BossBeaten));
    Tap(s.victoryButton.get());
    EXPECT_EQ(inv().GetInt(CombatKeys::BossBeaten, 0), 1);
    he_->RunFor(1.5);
    EXPECT_EQ(he_->scenes().ActiveSceneIndex(), 1);
}

} // namespace
