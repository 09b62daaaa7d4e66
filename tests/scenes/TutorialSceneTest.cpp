// The tutorial in the real scenes: its controls exist where it names them, a new player is walked from
// the menu through the first screens with only the controls each sentence allows, a restart resumes at
// the same sentence, and a conversation that waits for a level starts when the level comes.

#include "GameSceneFixture.hpp"
#include "combat/CombatEffects.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "frontend/DialogueManager.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/TutorialContent.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/StartScene.hpp"
#include "scenes/TutorialDialogue.hpp"
#include "tests/scenes/LayoutCheck.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class TutorialScene : public GameSceneFixture {
  protected:
    void SetUp() override {
        // The first-launch questions are answered.
        inv().SetInt(CoreKeys::Languague, 1);
        inv().SetBool(FrontendKeys::TermsOfUse, true);
        inv().SetBool(FrontendKeys::GdprCompliance, true);
    }
    eng::GameObject* Find(const std::string& name) { return he_->engine().FindByName(name); }
    DialogueManager* Dialogue() { return he_->engine().FindObjectOfType<DialogueManager>(); }
    std::string Chat() {
        DialogueManager* dm = Dialogue();
        return dm && dm->chat ? dm->chat->text : std::string();
    }
    // Runs until the mentor waits for the player (or `seconds` pass).
    bool UntilWaiting(double seconds = 15.0) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (DialogueManager* dm = Dialogue(); dm && dm->waiting()) return true;
            he_->RunFor(0.1);
        }
        return false;
    }
    // Taps the panel, or the bubble when the panel has stepped aside.
    void Continue() {
        eng::GameObject* speaker = Find(TutorialNames::kSpeaker);
        eng::GameObject* bubble = Find(TutorialNames::kBubble);
        Tap(bubble && bubble->activeInHierarchy() ? bubble : speaker);
    }
    int Scene() { return he_->scenes().ActiveSceneIndex(); }
    int Guide() { return inv().GetInt(CombatKeys::Guide, 0); }
    bool Usable(const std::string& control) {
        eng::Button* b = FindControl(he_->engine(), control);
        return b && b->IsInteractable();
    }
};

// Every control a sentence names is a button of its scene, and the speaker panel fits in every scene.
TEST_F(TutorialScene, EveryControlTheTutorialNamesIsInItsScene) {
    const auto content = ContentRegistry::Shipped();
    for (const ::TutorialScene& part : content->tutorial().scenes()) {
        SCOPED_TRACE("scene " + std::to_string(part.scene));
        Load(part.scene);
        ASSERT_EQ(Scene(), part.scene);
        for (const std::string& name : part.controls)
            if (!name.empty() && name[0] != '@') {
                EXPECT_NE(FindControl(he_->engine(), name), nullptr) << name;
            }
        ASSERT_NE(he_->engine().FindByName("DialogueCanvas"), nullptr);
    }
}

// A new player says yes to the tutorial: the hero's screen, its sentences one tap at a time, every
// control locked but the one the last sentence asks for; home leads back to the menu, whose play button
// now leads to the spell book.
TEST_F(TutorialScene, ANewPlayerIsLedFromTheMenuThroughTheFirstScreen) {
    Load(0);
    he_->RunFor(2.5);
    Tap(Find(StartSceneNames::kPlay));
    Tap(Find(StartSceneNames::kGuideYes));
    EXPECT_TRUE(inv().HasKey(CombatKeys::Guide)) << "the answer is kept";
    he_->RunFor(1.0);
    ASSERT_EQ(Scene(), 3);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_FALSE(CombatEffects::canAttack);
    EXPECT_EQ(Chat().rfind("Welcome, hero!", 0), 0u) << Chat();
    EXPECT_FALSE(Usable("TopBar/HomeButton"));
    EXPECT_FALSE(Usable("OreForAd"));
    for (const std::string& o : layout_check::Overlaps(Find("DialogueCanvas")))
        ADD_FAILURE() << o;

    for (int sentence = 1; sentence < 4; ++sentence) {
        Continue();
        ASSERT_TRUE(UntilWaiting()) << sentence;
        EXPECT_EQ(inv().GetInt(FrontendKeys::Step, 0), sentence);
    }
    Continue();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_TRUE(Usable("TopBar/HomeButton"));
    EXPECT_FALSE(Usable("OreForAd"));
    Continue(); // the bubble does not answer a sentence that asks for a control
    he_->RunFor(0.5);
    EXPECT_EQ(inv().GetInt(FrontendKeys::Step, 0), 4);

    Tap(FindControl(he_->engine(), "TopBar/HomeButton")->gameObject());
    he_->RunFor(1.0);
    EXPECT_EQ(Guide(), 1);
    EXPECT_EQ(inv().GetInt(FrontendKeys::Step, -1), 0);
    ASSERT_EQ(Scene(), 0);
    he_->RunFor(3.0);
    Tap(Find(StartSceneNames::kPlay));
    he_->RunFor(1.0);
    EXPECT_EQ(Scene(), 10);
    EXPECT_TRUE(UntilWaiting());
    EXPECT_EQ(Chat().rfind("This is your spell book.", 0), 0u) << Chat();
}

// Leaving mid-conversation keeps the place: the game opened again starts at the first sentence not done.
TEST_F(TutorialScene, ARestartResumesAtTheSentenceItLeft) {
    inv().SetInt(CombatKeys::Guide, 2);
    Load(9);
    ASSERT_TRUE(UntilWaiting());
    Continue();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(inv().GetInt(FrontendKeys::Step, 0), 1);
    he_->engine().SendApplicationQuit();
    Open();
    Load(9);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(Chat().rfind("A helper joins you", 0), 0u) << Chat();
}

// The lesson of level 10 waits for level 10: before it, the battle keeps the controls the lesson before
// left; the level brings it.
TEST_F(TutorialScene, ALessonOfALevelStartsWhenTheLevelIsReached) {
    inv().SetInt(CombatKeys::Guide, 12);
    inv().SetInt(CoreKeys::Level, 9);
    Load(1);
    he_->RunFor(2.0);
    EXPECT_FALSE(Dialogue()) << "no lesson before level 10";
    EXPECT_TRUE(CombatEffects::canAttack);
    EXPECT_TRUE(Usable("Places/Magic"));
    EXPECT_FALSE(Usable("Places/Caves"));
    inv().SetInt(CoreKeys::Level, 10);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(Chat().rfind("Level 10 already!", 0), 0u) << Chat();
    Continue();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(Guide(), 13) << "the next lesson follows at once";
    EXPECT_EQ(Chat().rfind("In the caves", 0), 0u) << Chat();
}

} // namespace
