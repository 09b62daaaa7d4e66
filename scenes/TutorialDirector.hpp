#pragma once
// Keeps a scene's tutorial dialogue going between conversations: when one ends and the scene holds the
// conversation of the next step, that one starts; a conversation that waits for a level starts once the
// player has reached it (and counts as absent until then, so the controls stay as the last one left
// them). It lives beside the dialogue, not on it, since the dialogue hides between conversations; the
// dialogue asks it which conversations are held.

#include "frontend/DialogueManager.hpp"
#include "frontend/TutorialContent.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"

#include <vector>

class TutorialDirector : public eng::Component {
  public:
    static constexpr float kLookSeconds = 0.5f; // real time between looks while the dialogue is hidden

    eng::Ref<DialogueManager> dm;
    TutorialScene part; // this scene's conversations and the levels they wait for
    // The game's moments that answer a sentence, heard while the scene lasts.
    std::vector<eng::ScopedListener> listeners;

    void Awake() override;
    void Update() override;

    // True when the conversation of step `id` waits for a level the player has not reached.
    bool Held(int id) const;
    // Shows the dialogue when this scene holds a conversation for the stored step that may start.
    void ShowIfDue();

  private:
    eng::ScopedListener finished_;
    bool due_ = false;
    float sinceLook_ = 0.0f;
};
