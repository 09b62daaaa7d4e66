#pragma once
// The tutorial conversations of a scene. The conversation of the stored step ("Guide") types its
// sentences one by one on the speaker panel, lets the player use only the controls the sentence points
// at, and waits for a tap on the panel or for the one control the sentence asks for. After every
// sentence the place in the conversation ("Step") is stored, so a restart resumes at the same sentence;
// at the end the step advances. While a conversation runs, enemies and hired helpers hold their attacks.
//
// A scene without a conversation for the current step lets the player use the controls of the last
// sentence of the nearest earlier conversation. A player not yet asked about the tutorial (neither
// "Guide" nor "Step" stored) meets no conversation; the menu's question decides.

#include "combat/CombatEffects.hpp"
#include "frontend/ButtonsUnhide.hpp"
#include "frontend/Scenes.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class DialogueManager : public eng::Component {
  public:
    static constexpr int kFinished = 19;    // "Guide" once the tutorial is over
    static constexpr int kAchievement = 60; // unlocked when it is
    static constexpr float kPanelSeconds = 1.2f;
    static constexpr float kLetterSeconds = 0.05f;
    static constexpr float kReadSeconds = 1.0f;

    std::vector<Scenes> scenes;
    eng::Ref<eng::Text> chat;
    std::vector<eng::Ref<eng::Button>> buttons; // entries may be empty; entry 0 is never an advancing one
    int stopUp = kFinished;                     // this scene handles the steps below this
    int index = 0;                              // the current step
    int step = 0;                               // sentences done in the current conversation
    std::deque<std::string> sentences;
    std::deque<bool> hided;
    std::deque<ButtonsUnhide> buttonsUnhide;
    eng::Ref<eng::Button> lastButton; // the control listened to
    eng::Ref<eng::Button> btn;        // the dialogue's own continue control
    bool next = false;
    // False while a conversation runs.
    static constexpr bool& canAttack = CombatEffects::canAttack;
    eng::Ref<eng::Animator> anim; // "start", "speak", "stop", "hide", "quit"

    // Raised when a conversation has ended, with the step it advanced to.
    eng::Event<int> finished;
    // A conversation for which this says true is not due yet (it waits for a level) and counts as absent.
    std::function<bool(const Scenes&)> held;

    void OnEnable() override;
    void OnDisable() override;

    void GetGuide();
    // Moves the dialogue on: the continue control, the control a sentence asks for, or the game itself.
    void Next();
    // Every control of `buttons` becomes unusable.
    void HideAll();
    // The controls `unhide` become usable; control `lastButtonId` (unless 0) moves the dialogue on.
    void UnhideSomes(const std::vector<int>& unhide, int lastButtonId);
    void EndConversation();

    // A conversation runs; it waits for the player (the sentence is typed and its controls are free).
    bool talking() const noexcept { return talking_; }
    bool waiting() const noexcept { return waiting_; }
    // The control record of the sentence being shown.
    const ButtonsUnhide& current() const noexcept { return current_; }

  private:
    eng::Routine Conversation();
    void Trigger(const char* name);
    eng::Button* ButtonAt(int i) const;
    bool talking_ = false;
    bool waiting_ = false;
    ButtonsUnhide current_;
};
