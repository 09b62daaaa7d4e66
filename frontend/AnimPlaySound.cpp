/*
 * Forwards two named animator events to the audio manager. Awake registers the handlers and keeps
 * their ids, OnDestroy removes them by id, and Start looks up the manager by tag; until it is
 * found, events play nothing.
 */
#include "frontend/AnimPlaySound.hpp"

#include "platform/engine/Find.hpp"
#include "platform/media/Animator.hpp"

void AnimPlaySound::Awake() {
    eng::Animator* animator = GetComponent<eng::Animator>();
    if (!animator) return;
    // The handlers test this Ref before each call instead of relying on a bare this pointer.
    eng::Ref<AnimPlaySound> self(this);
    handlers_.push_back(animator->AddEventHandler("PlaySoud", [self](const eng::AnimationEvent& e) {
        if (self) self->PlaySoud(e.stringParameter);
    }));
    handlers_.push_back(
        animator->AddEventHandler("PlaySoudRandomPitch", [self](const eng::AnimationEvent& e) {
            if (self) self->PlaySoudRandomPitch(e.stringParameter);
        }));
}

void AnimPlaySound::OnDestroy() {
    if (eng::Animator* animator = GetComponent<eng::Animator>())
        for (std::uint64_t id : handlers_)
            animator->RemoveEventHandler(id);
    handlers_.clear();
}

void AnimPlaySound::Start() {
    if (eng::GameObject* obj = eng::FindWithTag("AM")) am = obj->GetComponent<AudioManager>();
}

void AnimPlaySound::PlaySoud(const std::string& name) {
    if (am) am->Play(name);
}

void AnimPlaySound::PlaySoudRandomPitch(const std::string& name) {
    if (am) am->PlayRandomPitch(name);
}
