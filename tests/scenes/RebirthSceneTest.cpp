// The rebirth through the real character screen, tapped as a finger would: the panel stays shut below
// the required level; at level 50 it pays, asks, backs up, wipes down to the kept keys and starts the
// battle; a bonus bought in the rebirth shop then shows in the next battle.

#include "scenes/BattleScene.hpp"
#include "scenes/CharacterScene.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "progression/ProgressionKeys.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

class RebirthSceneTest : public GameSceneFixture {
  protected:
    // Every key of the record, by type and name.
    std::set<std::string> Keys() {
        std::set<std::string> keys;
        inv().saveData.keyInt.ForEach([&](const auto& e) { keys.insert("int " + e.key); });
        inv().saveData.keyString.ForEach([&](const auto& e) { keys.insert("string " + e.key); });
        inv().saveData.keyFloat.ForEach([&](const auto& e) { keys.insert("float " + e.key); });
        inv().saveData.keyBool.ForEach([&](const auto& e) { keys.insert("bool " + e.key); });
        return keys;
    }
};

TEST_F(RebirthSceneTest, BelowTheRequiredLevelThePanelShowsTheLevelAndTheButtonStaysShut) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Languague, 1);
    inv().SetInt(CoreKeys::Level, 49);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();
    Tap(c.rebirthButton->gameObject());
    const RebirthPanelParts& r = c.rebirth;
    ASSERT_TRUE(r.panel->activeInHierarchy());
    EXPECT_EQ(r.rebith->waitForLevelText->text, "Level 50 required");
    EXPECT_TRUE(r.rebith->waitForLevelText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(r.go->interactable);
    Tap(r.go->gameObject());
    EXPECT_FALSE(r.confirm->activeInHierarchy()) << "a shut button asks nothing";
    Tap(r.close->gameObject());
    EXPECT_FALSE(r.panel->activeInHierarchy());

    // The shop opens from the hero's card as well, with every bonus's buy control in reach.
    Tap(c.bonusesButton->gameObject());
    ASSERT_TRUE(r.shop->activeInHierarchy());
    for (const eng::Ref<eng::Button>& buy : r.buy) {
        ASSERT_TRUE(buy);
        EXPECT_TRUE(buy->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(r.upgrades[0]->costText->text, "100");
    Tap(r.shopClose->gameObject());
    EXPECT_FALSE(r.shop->activeInHierarchy());
}

TEST_F(RebirthSceneTest, ALevelFiftyRecordIsRebornKeepsTheListedKeysAndABonusShowsInTheNextBattle) {
    InventorySaver& s = inv();
    s.SetInt(ItemsKeys::CharacterOnce, 1);
    s.SetInt(CoreKeys::Languague, 1);
    s.SetInt(CoreKeys::Level, 50);
    s.SetInt(CombatKeys::Guide, 30);
    s.SetInt(CombatKeys::AchieveMob, 900);
    s.SetInt(SaveKey{"UpgradePoints"}, 12);
    s.SetInt(SaveKey{"Spell1"}, 2);
    s.SetString(SaveKey{"Money"}, "123456789");
    s.SetString(CombatKeys::Health, "40");
    s.SetString(CoreKeys::Diamonds, "20");
    s.SetInt(SaveKey{"AdvancedPack_Bought"}, 1);
    s.SetBool(SaveKey{"TermsOfUse"}, true);
    s.SetBool(SaveKey{"GdprCompliance"}, true);
    s.AddItem(5, 1, 4); // a worn copper sword (level 0: no share)
    s.AddItem(101, 3, 7);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();

    Tap(c.rebirthButton->gameObject());
    const RebirthPanelParts& r = c.rebirth;
    ASSERT_TRUE(r.panel->activeInHierarchy());
    EXPECT_TRUE(r.rebith->usableText->activeInHierarchy());
    EXPECT_EQ(r.rebith->diamondsText->text, "500");
    // The doubling ad, once.
    Tap(r.x2->gameObject());
    EXPECT_EQ(r.rebith->diamondsText->text, "1,00K");
    EXPECT_FALSE(r.x2->interactable);
    Tap(r.go->gameObject());
    ASSERT_TRUE(r.confirm->activeInHierarchy());
    Tap(Child(r.confirm.get(), "Card/Face/Yes"));
    he_->RunFor(2.0);
    ASSERT_NE(BattleScene::Find(), nullptr) << "the new run begins in the battle";

    const std::set<std::string> expected{
        "int RebithOne",      "int RebithTwo",     "int RebithThree",    "int RebithFour",
        "int RebithFive",     "int RebithSix",     "int RebithSeven",    "int RebithEight",
        "int Languague",      "int Music",         "int Sound",          "int MaxLevel",
        "int Guide",          "int Step",          "int CharacterOnce",  "int FirstForge",
        "int RebithCountSt",  "int AchieveMob",    "int AchieveMiss",    "int AchieveDie",
        "int AchievePotHp",   "int AchievePotDmg", "int AchievePotCrit", "int AchievePotMiss",
        "int AchieveChest",   "int AchieveHike",   "int FirstCave",      "int AdvancedPack_Bought",
        "float Music",        "float Sound",       "string Diamonds",    "bool TermsOfUse",
        "bool GdprCompliance"};
    // What the battle writes as it starts is the new run's own: the new level, health and the like.
    std::set<std::string> kept;
    for (const std::string& k : Keys())
        if (expected.count(k)) kept.insert(k);
    EXPECT_EQ(kept, expected);
    for (const char* gone : {"int UpgradePoints", "int Spell1", "int DiamRMult"})
        EXPECT_EQ(Keys().count(gone), 0u) << gone;
    EXPECT_EQ(s.GetString(SaveKey{"Money"}, ""), "0") << "the new wallet starts empty";
    EXPECT_EQ(s.GetInt(CombatKeys::Guide, 0), 30);
    EXPECT_EQ(s.GetInt(CombatKeys::AchieveMob, 0), 900);
    EXPECT_EQ(s.GetInt(ProgressionKeys::RebithCountSt, 0), 2);
    EXPECT_LE(s.GetInt(CoreKeys::Level, 0), 1);
    EXPECT_EQ(s.saveData.savedItems[4], 0);
    EXPECT_EQ(s.saveData.savedCount[101], 0);
    EXPECT_EQ(BattleScene::Find()->ms->GetDiamonds(), BigAmount(1020));
    const BigAmount plainDamage = BattleScene::Find()->em->damage;
    ASSERT_GT(plainDamage, BigAmount(0));

    // A level of tap damage in the rebirth shop; the next battle hits 10 % harder.
    Load(CharacterScene::kIndex);
    CharacterScene& again = *CharacterScene::Find();
    Tap(again.bonusesButton->gameObject());
    Tap(again.rebirth.buy[0]->gameObject());
    EXPECT_EQ(s.GetInt(CombatKeys::RebithOne, 0), 10);
    EXPECT_EQ(s.GetInt(ProgressionKeys::MaxLevel, 0), 1);
    EXPECT_EQ(again.rebirth.shopDiamonds->text, "920");
    Load(BattleScene::kIndex);
    BattleScene& b = *BattleScene::Find();
    EXPECT_EQ(b.em->damageMult, 10);
    EXPECT_EQ(b.em->damage, plainDamage + plainDamage * 10 / 100);

    // The run that was is in the backups, and the record on disk is the new one.
    ASSERT_EQ(s.GetBackUpViewContainers().size(), 1u);
    EXPECT_EQ(s.GetBackUpViewContainers().front().level, "50");
}

} // namespace
