// The spell book and the battle's spells on the real scenes, through the pointer routing a finger uses:
// spell points bought into a level in scene 10, the spell cast from its battle button and the enemy's
// health falling by the spell's table, and the cooldown kept across leaving and coming back.

#include "scenes/SpellBookScene.hpp"
#include "scenes/BattleScene.hpp"

#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/EnemyDefault.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/ContentRegistry.hpp"
#include "magic/HelperStats.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SpellContent.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TestInput.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/HelpersScene.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

class SpellBookSceneTest : public GameSceneFixture {
  protected:
    SpellBookSceneTest() : GameSceneFixture(11) {}
    EnemyDefault* Enemy() {
        eng::GameObject* obj = eng::FindWithTag("Enemy");
        return obj ? obj->GetComponent<EnemyDefault>() : nullptr;
    }
};

TEST_F(SpellBookSceneTest, EveryPartOfTheBookIsThereAndAnswersTheFinger) {
    inv().SetInt(CoreKeys::Languague, 1);
    inv().SetInt(CoreKeys::SkillPoint, 4);
    Load(SpellBookScene::kIndex);
    SpellBookScene& b = *SpellBookScene::Find();
    EXPECT_TRUE(b.homeButton->activeInHierarchy());
    EXPECT_EQ(b.points->one->text, "4");
    // Every tab shows its page with its cards; a card shows what it does in the panel.
    for (int p = SpellBookScene::kPages - 1; p >= 0; --p) {
        Tap(b.tabs[static_cast<std::size_t>(p)]);
        for (int q = 0; q < SpellBookScene::kPages; ++q)
            EXPECT_EQ(b.pages[static_cast<std::size_t>(q)]->activeSelf(), p == q);
    }
    ASSERT_EQ(b.cards.size(), 24u);
    for (const auto& card : b.cards) {
        if (!card->gameObject()->activeInHierarchy()) continue;
        Tap(card->gameObject());
        EXPECT_EQ(b.chosen.get(), card.get());
        EXPECT_FALSE(card->descriptText->text.empty());
    }
    // Only the first card of each column is open.
    he_->RunFor(0.2);
    EXPECT_FALSE(b.Card("Skill5")->locked());
    EXPECT_FALSE(b.Card("Spell4")->locked());
    EXPECT_TRUE(b.Card("Spell1")->locked());
    Tap(b.Card("Spell1")->gameObject());
    EXPECT_FALSE(b.learnButton->GetComponent<eng::Button>()->interactable) << "a locked card is not learned";
    EXPECT_NE(b.Card("Spell1")->descriptText->text.find("locked"), std::string::npos);

    // The ad pays three points and rests for its cooldown.
    Tap(b.adButton);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 7);
    EXPECT_EQ(b.points->one->text, "7");
    EXPECT_FALSE(b.adButton->GetComponent<eng::Button>()->interactable);
}

TEST_F(SpellBookSceneTest, ASpellLearnedInTheBookHitsTheEnemyByItsTableAndKeepsItsCooldown) {
    inv().SetInt(CoreKeys::SkillPoint, 3);
    Load(SpellBookScene::kIndex);
    SpellBookScene& b = *SpellBookScene::Find();
    Tap(b.tabs[2]);
    he_->RunFor(0.2); // the page opens its cards as it starts
    Tap(b.Card("PhantomArrows")->gameObject());
    Tap(b.learnButton);
    EXPECT_EQ(inv().GetInt(MagicKeys::PhantomArrows, 0), 1);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 2);
    EXPECT_TRUE(b.learned->activeInHierarchy());
    EXPECT_EQ(b.points->one->text, "2");
    he_->RunFor(1.5);
    EXPECT_FALSE(b.learned->activeInHierarchy());

    // The level reached the disk at once: a crash now keeps it.
    Open();
    EXPECT_EQ(inv().GetInt(MagicKeys::PhantomArrows, 0), 1);

    Load(BattleScene::kIndex);
    BattleScene& battle = *BattleScene::Find();
    const SpellButton* arrows = battle.spells.Find("arrows");
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(battle.spells.Find("rain")->slot->activeSelf(), false) << "not learned: hidden";
    EXPECT_TRUE(battle.spells.Find("starfall")->slot->activeSelf()) << "the stars are there from the start";
    Tap(battle.tapToStart);
    EnemyDefault* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->hp = enemy->maxHp = BigAmount(1000000000);
    const BigAmount before = enemy->hp;
    const int percent =
        SpellContent::Load(SpellContent::DefaultFile()).FindCast(CastSpellDef::Kind::Arrows)->table[1];
    const BigAmount hit = battle.em->damage * percent / 100;
    Tap(arrows->slot);
    he_->RunFor(2.0);
    EXPECT_EQ(before - enemy->hp, hit * 8) << "eight arrows of " << percent << "% of the tap damage";
    EXPECT_FALSE(arrows->slot->GetComponent<eng::Button>()->interactable) << "cooling down";
    const float left = arrows->timer->time;
    EXPECT_GT(left, 20.0f);

    // Leaving and coming back keeps the cooldown where it was.
    Load(SpellBookScene::kIndex);
    Load(BattleScene::kIndex);
    const SpellButton* again = BattleScene::Find()->spells.Find("arrows");
    EXPECT_TRUE(again->timer->counting());
    EXPECT_NEAR(again->timer->time, left - 1.1f, 0.3f);
    EXPECT_FALSE(again->slot->GetComponent<eng::Button>()->interactable);
}

// The whole way, through the real scenes: levels earned in battle pay spell points and, at level 5,
// the knight, whose panel halts the game until it is taken; the knight is raised in the camp and
// strikes by its table; a spell learned with the points earned is cast and hits by its table.
TEST_F(SpellBookSceneTest, LevelsEarnedInBattleBringAKnightAndASpellThatBothHitByTheirTables) {
    Load(BattleScene::kIndex);
    {
        BattleScene& battle = *BattleScene::Find();
        Tap(battle.tapToStart);
        Player& p = *battle.player;
        BigAmount exp;
        for (int l = 0; l < 5; ++l)
            exp += p.expOnLevel[static_cast<std::size_t>(l)];
        p.IncreaseExp(exp); // one kill's worth of five levels
        ASSERT_EQ(inv().GetInt(CoreKeys::Level, 0), 5);
        EXPECT_GT(inv().GetInt(CoreKeys::SkillPoint, 0), 0);
        ASSERT_TRUE(battle.levelReward->activeInHierarchy());
        he_->RunFor(1.5);
        EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the knight's level waits for the player";
        EXPECT_EQ(inv().saveData.savedCount[153], 0);
        Tap(battle.takeReward);
        EXPECT_EQ(inv().saveData.savedCount[153], 1);
        he_->RunFor(2.5);
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }

    // The camp: one tap buys the knight's next level for its table's price.
    inv().SetString(CoreKeys::Money, "1000000000");
    Load(HelpersScene::kIndex);
    HelpersScene& camp = *HelpersScene::Find();
    ASSERT_TRUE(camp.cards[0]->activeInHierarchy());
    const HelperStats& table = *HelperStats::hes;
    Tap(camp.cards[0]);
    EXPECT_EQ(inv().saveData.savedCount[153], 2);
    EXPECT_EQ(camp.ms->GetMoney(), BigAmount(1000000000) - table.knifeCost[1]);

    // Back in battle the knight strikes on his own, for his table's damage at level 2.
    Load(BattleScene::kIndex);
    BattleScene& battle = *BattleScene::Find();
    ASSERT_TRUE(battle.helperTiles[0]->activeInHierarchy());
    Tap(battle.tapToStart);
    EnemyDefault* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->hp = enemy->maxHp = BigAmount(1000000000000);
    int strikes = 0;
    const eng::ScopedListener counting = ::Enemy::healthTaken.Listen([&](const BigAmount&, bool byHelper) {
        if (byHelper) ++strikes;
    });
    BigAmount before = enemy->hp;
    he_->RunFor(2.2); // no taps
    ASSERT_EQ(strikes, 1);
    EXPECT_EQ(before - enemy->hp, table.knifeDamage[2]);

    // The points earned learn the arrows in the book; cast in battle they hit by their table.
    const int points = inv().GetInt(CoreKeys::SkillPoint, 0);
    Load(SpellBookScene::kIndex);
    SpellBookScene& book = *SpellBookScene::Find();
    Tap(book.tabs[2]);
    he_->RunFor(0.2);
    Tap(book.Card("PhantomArrows")->gameObject());
    Tap(book.learnButton);
    EXPECT_EQ(inv().GetInt(MagicKeys::PhantomArrows, 0), 1);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), points - 1);
    Load(BattleScene::kIndex);
    BattleScene& again = *BattleScene::Find();
    Tap(again.tapToStart);
    enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->hp = enemy->maxHp = BigAmount(1000000000000);
    const int percent =
        SpellContent::Load(SpellContent::DefaultFile()).FindCast(CastSpellDef::Kind::Arrows)->table[1];
    const BigAmount hit = again.em->damage * percent / 100;
    strikes = 0;
    before = enemy->hp;
    Tap(again.spells.Find("arrows")->slot);
    he_->RunFor(2.0);
    EXPECT_EQ(before - enemy->hp, hit * 8 + table.knifeDamage[2] * strikes)
        << "eight arrows of " << percent << "% of the tap damage, and " << strikes
        << " strikes of the knight";
}

TEST_F(SpellBookSceneTest, EveryCardsNameAndTextFitTheirBoxesInEveryLanguage) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    eng::SdlOffscreen out(540, 960);
    ASSERT_TRUE(out.ok()) << out.error();
    const eng::Letterbox box = eng::Letterbox::Fit(540, 960);
    auto fits = [&](const eng::Text* t) {
        const SDL_Rect r = box.ToPixels(t->GetComponent<eng::RectTransform>()->WorldRect());
        const int px = static_cast<int>(std::lround(static_cast<float>(t->fontSize) * box.scale));
        const eng::TextLayout lay = out.renderer().text().Layout(t->text, px, t->bold, t->wrap ? r.w : 0);
        const int need = lay.lines.empty() ? 0 : lay.height - lay.lineHeight + px;
        EXPECT_TRUE(lay.width <= r.w && need <= r.h) << t->gameObject()->name << " \"" << t->text << "\"";
    };
    for (int language = 0; language < 4; ++language) {
        inv().SetInt(CoreKeys::Languague, language);
        // Every card at its first level, where the text also says what the first level gives.
        Load(SpellBookScene::kIndex);
        SpellBookScene& b = *SpellBookScene::Find();
        for (int p = 0; p < SpellBookScene::kPages; ++p) {
            Tap(b.tabs[static_cast<std::size_t>(p)]);
            for (const auto& card : b.cards) {
                if (!card->gameObject()->activeInHierarchy()) continue;
                SCOPED_TRACE(card->gameObject()->name + " in language " + std::to_string(language));
                fits(card->GetComponentInChildren<eng::Text>());
                Tap(card->gameObject());
                fits(card->descriptText.get());
                fits(card->titleText.get());
            }
        }
    }
}

} // namespace
