#pragma once
// The autoplayer's way through the tutorial, through the same controls a finger touches: answers the
// first-launch questions and says yes to the tutorial, reads each sentence and taps on, presses the
// control a sentence asks for (choosing a recipe, a potion or a piece of gear first where the control
// is on a panel that opens from them), and between conversations goes where the tutorial step is played:
// the menu's play button, the home button, or the battle's row of places. In the battle, while no
// sentence waits, it leaves the fighting to the battle player.

#include "platform/engine/Ref.hpp"

#include <cstddef>
#include <set>

class DialogueManager;

namespace eng {
class GameObject;
}

class TutorialPlayer {
  public:
    static constexpr double kStepSeconds = 0.6; // between two presses, as a reader would

    // One look at the screen; true when it acted or waits for the tutorial (the battle player then
    // does nothing this frame).
    bool Act(double clock);

    // The stored tutorial step.
    static int Step();
    bool finished() const;
    // The scenes in which it saw a conversation.
    const std::set<int>& scenes() const noexcept { return scenes_; }

  private:
    bool Converse(DialogueManager& dm, int scene);
    bool Prepare(DialogueManager& dm, int scene);
    bool Travel(int scene);
    bool Press(eng::GameObject* obj);

    std::set<int> scenes_;
    double clock_ = 0.0;
    double nextStep_ = 0.0;
    std::size_t armoryTry_ = 0;       // the armory's piece to try next
    bool picked_ = false;             // an offer's panel is open
    static constexpr int kTries = 12; // presses to try a sentence's controls out
    int tries_ = 0;
};
