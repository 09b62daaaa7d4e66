#pragma once
// Plays the tutorial's speaker panel from its animator's triggers: "start" brings the panel in, "hide"
// sends it aside and leaves a small bubble that still moves the dialogue on, "quit" sends both away;
// "speak" and "stop" hide and show the hint that a tap continues. The panel itself slides by the same
// animator's "Close" (MenuSlide).

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"

class DialoguePanel : public eng::Component {
  public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::GameObject> bubble; // shown while the panel is aside
    eng::Ref<eng::GameObject> hint;   // shown once a sentence is typed

    void OnEnable() override;
    void Update() override;

  private:
    bool Took(const char* trigger);
};
