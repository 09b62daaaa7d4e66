#include "combat/Sfx.hpp"

#include "frontend/AudioManager.hpp"
#include "platform/engine/Find.hpp"

namespace {
AudioManager* SceneAudio() {
    eng::GameObject* obj = eng::FindWithTag("AM");
    return obj ? obj->GetComponent<AudioManager>() : nullptr;
}
} // namespace

void PlaySfx(const std::string& name) {
    if (auto* am = SceneAudio()) am->Play(name);
}

void PlaySfxRandomPitch(const std::string& name) {
    if (auto* am = SceneAudio()) am->PlayRandomPitch(name);
}
