// The tutorial dialogue on its own: a small scene with a panel, its continue button and five controls.

#include "frontend/DialogueManager.hpp"

#include "FrontendFixture.hpp"
#include "combat/CombatKeys.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "frontend/FrontendKeys.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/PointerEventData.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A conversation of `id` with sentences "<id>.0", "<id>.1", ... in English and "р<id>.k" in Russian
// (so the language is visible), the same control record for every sentence unless changed.
Scenes Conversation(int id, int length, ButtonsUnhide record = {}) {
    Scenes s;
    s.name = "step " + std::to_string(id);
    s.id = id;
    for (int k = 0; k < length; ++k) {
        const std::string n = std::to_string(id) + "." + std::to_string(k);
        s.rus.push_back("р" + n);
        s.eng.push_back(n);
        s.ua.push_back("у" + n);
        s.ind.push_back("ह" + n);
        s.hideDialogue.push_back(false);
        s.buttonUnhide.push_back(record);
    }
    return s;
}

class Dialogue : public ::testing::Test, public FrontendFixture {
  protected:
    static constexpr int kControls = 6; // entry 0 stays empty

    void SetUp() override { CombatEffects::canAttack = true; }
    void TearDown() override {
        world.reset();
        CombatEffects::canAttack = true;
    }

    // Builds the dialogue hidden over the stored record; Show() starts it as its scene would.
    void Build(std::vector<Scenes> scenes) {
        Launch();
        store().SetInt(CoreKeys::Languague, 1);
        store().SetInt(CombatKeys::Guide, 0); // the player said yes to the tutorial
        eng::Engine::BuildScope scope(world->engine());
        panel = eng::GameObject::Create("Dialogue");
        panel->SetActive(false);
        dm = panel->AddComponentWith<DialogueManager>([&](DialogueManager& d) {
            d.scenes = std::move(scenes);
            d.chat = eng::GameObject::Create("Chat", panel)->AddComponent<eng::Text>();
            d.btn = eng::GameObject::Create("Continue", panel)->AddComponent<eng::Button>();
            d.buttons.emplace_back();
            for (int i = 1; i < kControls; ++i) {
                eng::Button* b =
                    eng::GameObject::Create("Control" + std::to_string(i))->AddComponent<eng::Button>();
                b->onClick.AddListener([this, i] { presses.push_back(i); });
                d.buttons.emplace_back(b);
            }
        });
    }
    void Show() {
        panel->SetActive(true);
        world->Frame();
    }
    // A finger on a button: refused while it is locked.
    static void Press(eng::Button* b) {
        eng::PointerEventData data;
        b->OnPointerClick(data);
    }
    void TapPanel() { Press(dm->btn.get()); }
    void PressControl(int i) { Press(dm->buttons[static_cast<std::size_t>(i)].get()); }
    // Runs until the current sentence is typed and the dialogue waits (1.2 s panel, 0.05 s a letter, 1 s).
    void UntilWaiting() { world->RunFor(2.6); }
    std::string Chat() const { return dm->chat->text; }
    std::vector<bool> Usable() const {
        std::vector<bool> out;
        for (int i = 1; i < kControls; ++i)
            out.push_back(dm->buttons[static_cast<std::size_t>(i)]->IsInteractable());
        return out;
    }
    int Guide() { return store().GetInt(CombatKeys::Guide, -1); }
    int Step() { return store().GetInt(FrontendKeys::Step, 0); }

    eng::GameObject* panel = nullptr;
    DialogueManager* dm = nullptr;
    std::vector<int> presses;
};

// A player who left after three of five sentences sees the last two, then the step advances.
TEST_F(Dialogue, AStoredStepResumesMidConversationAndTheEndAdvancesTheGuide) {
    Build({Conversation(1, 2), Conversation(2, 5), Conversation(3, 1)});
    store().SetInt(CombatKeys::Guide, 2);
    store().SetInt(FrontendKeys::Step, 3);
    Show();
    EXPECT_FALSE(DialogueManager::canAttack) << "enemies wait while the mentor speaks";
    UntilWaiting();
    EXPECT_EQ(Chat(), "2.3");
    TapPanel();
    world->Frame();
    EXPECT_EQ(Step(), 4) << "stored after every sentence";
    world->RunFor(1.6);
    EXPECT_EQ(Chat(), "2.4");
    TapPanel();
    world->RunFor(0.2);
    EXPECT_EQ(Guide(), 3);
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(DialogueManager::canAttack);
    world->RunFor(1.5);
    EXPECT_FALSE(panel->activeSelf()) << "the dialogue hides at the end";
}

// Typing goes by letters of the language, never by half a letter, and holds while the game is frozen.
TEST_F(Dialogue, SentencesTypeLetterByLetterInGameTime) {
    Scenes s = Conversation(0, 1);
    s.eng[0] = "Жук";
    Build({s});
    Show();
    std::vector<std::string> seen{""};
    for (int frame = 0; frame < 90 && Chat() != "Жук"; ++frame) {
        world->Frame();
        if (Chat() != seen.back()) seen.push_back(Chat());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Ж", "Жу", "Жук"}));

    Build({s});
    Show();
    world->RunFor(1.2);
    eng::Time::SetTimeScale(0.0f);
    const std::string frozen = Chat();
    world->RunFor(5.0);
    EXPECT_EQ(Chat(), frozen);
    eng::Time::SetTimeScale(1.0f);
    world->RunFor(0.2);
    EXPECT_EQ(Chat(), "Жук");
}

TEST_F(Dialogue, TheSentencesComeInTheStoredLanguage) {
    const std::pair<int, std::string> cases[] = {
        {0, "р0.0"}, {1, "0.0"}, {2, "у0.0"}, {3, "ह0.0"}, {7, "р0.0"}};
    for (const auto& [language, text] : cases) {
        Build({Conversation(0, 1)});
        store().SetInt(CoreKeys::Languague, language);
        Show();
        UntilWaiting();
        EXPECT_EQ(Chat(), text) << "language " << language;
    }
}

// A sentence that asks for control 4: the panel does not move it on, control 4 does, once.
TEST_F(Dialogue, ASentenceThatAsksForAControlWaitsForThatControlOnly) {
    Build({Conversation(0, 3, ButtonsUnhide{{2, 4}, 4})});
    Show();
    EXPECT_EQ(Usable(), std::vector<bool>(5, false)) << "every control is locked while the mentor types";
    PressControl(4);
    EXPECT_TRUE(presses.empty());
    UntilWaiting();
    EXPECT_EQ(Usable(), (std::vector<bool>{false, true, false, true, false}));
    TapPanel();
    world->RunFor(1.0);
    EXPECT_EQ(Step(), 0) << "a tap on the panel does not answer";
    PressControl(4);
    world->Frame();
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(presses, std::vector<int>{4}) << "the control still does its own work";
    // While the next sentence types, control 4 is locked; once it waits again only a fresh press counts.
    PressControl(4);
    world->RunFor(1.5);
    EXPECT_EQ(Step(), 1);
    PressControl(4);
    world->Frame();
    EXPECT_EQ(Step(), 2);
}

TEST_F(Dialogue, AnEmptySentenceHandsTheControlsToThePlayerAndFinishingTheLastStepUnlocksTheAchievement) {
    Scenes s = Conversation(18, 2);
    s.eng[1] = "";
    s.buttonUnhide[1] = ButtonsUnhide{{1, 5}, 0};
    Build({s});
    std::vector<int> reached;
    eng::ScopedListener l = AchievementReached().Listen([&](int i) { reached.push_back(i); });
    store().SetInt(CombatKeys::Guide, 18);
    Show();
    UntilWaiting();
    TapPanel();
    world->RunFor(0.2);
    EXPECT_EQ(Guide(), DialogueManager::kFinished);
    EXPECT_EQ(reached, std::vector<int>{DialogueManager::kAchievement});
    EXPECT_EQ(Usable(), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_TRUE(DialogueManager::canAttack);

    // Past the tutorial, or not yet asked about it, the dialogue stays away, nothing is locked and the
    // enemies fight.
    for (const bool asked : {true, false}) {
        Build({Conversation(0, 1), s});
        if (asked)
            store().SetInt(CombatKeys::Guide, DialogueManager::kFinished);
        else
            store().DeleteKey(CombatKeys::Guide);
        CombatEffects::canAttack = false;
        Show();
        EXPECT_FALSE(panel->activeSelf()) << asked;
        EXPECT_TRUE(DialogueManager::canAttack) << asked;
        EXPECT_EQ(Usable(), std::vector<bool>(5, true)) << asked;
    }
}

// No conversation for this step here: the controls of the last sentence of the nearest earlier one (the
// first of the list when none is earlier), and attacks allowed.
TEST_F(Dialogue, AStepWithoutAConversationKeepsTheNearestEarlierConversationsControls) {
    struct Case {
        int guide;
        std::vector<bool> usable;
    };
    auto ending = [](int id, std::vector<int> controls) {
        Scenes s = Conversation(id, 2);
        s.buttonUnhide[1] = ButtonsUnhide{std::move(controls), 0};
        return s;
    };
    for (const Case& c :
         {Case{9, {true, true, false, false, false}}, Case{6, {false, false, true, false, false}},
          Case{2, {false, false, false, false, true}}}) {
        Build({ending(3, {5}), ending(8, {1, 2}), ending(5, {3}), ending(5, {4})});
        store().SetInt(CombatKeys::Guide, c.guide);
        CombatEffects::canAttack = false;
        Show();
        EXPECT_EQ(Usable(), c.usable) << "guide " << c.guide;
        EXPECT_TRUE(DialogueManager::canAttack);
        EXPECT_FALSE(panel->activeSelf());
    }
}

// Sound behaviour where the bare steps would go wrong: a press before the conversation does not skip
// its first sentence, a dialogue closed mid-conversation lets the enemies fight again, and a level that
// moved the tutorial on while a conversation ran keeps its step.
TEST_F(Dialogue, StrayPressesClosedDialoguesAndLevelsThatMovedTheStepOnAreHandledSafely) {
    Build({Conversation(10, 2), Conversation(12, 1)});
    store().SetInt(CombatKeys::Guide, 10);
    dm->Next(); // a level-up before any sentence waits
    Show();
    UntilWaiting();
    world->RunFor(1.0);
    EXPECT_EQ(Step(), 0) << "the first sentence still waits for the player";
    EXPECT_EQ(Chat(), "10.0");

    panel->SetActive(false);
    EXPECT_TRUE(DialogueManager::canAttack);

    Show();
    UntilWaiting();
    store().SetInt(CombatKeys::Guide, 12); // reached level 10 meanwhile
    TapPanel();
    world->RunFor(1.6);
    TapPanel();
    world->RunFor(0.2);
    EXPECT_EQ(Guide(), 12) << "not back to 11";
}

// A conversation the scene holds back (it waits for a level) counts as absent.
TEST_F(Dialogue, AHeldConversationCountsAsAbsent) {
    Scenes early = Conversation(11, 2);
    early.buttonUnhide[1] = ButtonsUnhide{{3}, 0};
    Build({early, Conversation(12, 1)});
    bool holding = true;
    dm->held = [&](const Scenes& s) { return holding && s.id == 12; };
    store().SetInt(CombatKeys::Guide, 12);
    Show();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, true, false, false}));
    holding = false;
    Show();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(DialogueManager::canAttack);
}

} // namespace
