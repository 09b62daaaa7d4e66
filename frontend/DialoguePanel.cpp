/*
 * Polls the animator each frame and turns the dialogue's triggers into the "Close" flag and the
 * visibility of bubble and hint.
 */
#include "frontend/DialoguePanel.hpp"

namespace {
void Show(const eng::Ref<eng::GameObject>& obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
} // namespace

void DialoguePanel::OnEnable() {
    // Every conversation starts with the panel away; "start" brings it.
    if (anim) anim->SetBool("Close", true);
    Show(bubble, false);
    Show(hint, false);
}

// Resets the trigger so that one firing acts once; the caller must have checked anim.
bool DialoguePanel::Took(const char* trigger) {
    if (!anim->IsTriggerSet(trigger)) return false;
    anim->ResetTrigger(trigger);
    return true;
}

// Triggers set in the same frame act in this order: "speak" with "stop" leaves the hint shown, and
// "quit" overrides the bubble from "hide".
void DialoguePanel::Update() {
    if (!anim) return;
    if (Took("start")) {
        anim->SetBool("Close", false);
        Show(bubble, false);
    }
    if (Took("speak")) Show(hint, false);
    if (Took("stop")) Show(hint, true);
    if (Took("hide")) {
        anim->SetBool("Close", true);
        Show(bubble, true);
    }
    if (Took("quit")) {
        anim->SetBool("Close", true);
        Show(bubble, false);
    }
}
