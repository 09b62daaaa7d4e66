/*
 * Keeps two volume sliders and the stored music and sound values in step. Start fills the sliders
 * from the store, or stores the defaults when there is no music value. From then on a slider
 * change writes its value to the store first, and Apply then tells the AudioManager about it.
 */
#include "frontend/SettingsSet.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/FrontendKeys.hpp"
#include "platform/engine/Find.hpp"

void SettingsSet::Start() {
    InventorySaver& inv = InventorySaver::Store();
    // The music key alone decides: a store holding a sound value but no music value gets both
    // defaults.
    if (!inv.HasKey(FrontendKeys::Music)) {
        Default();
    } else {
        if (musicS)
            musicS->SetValueWithoutNotify(inv.GetFloat(FrontendKeys::Music, AudioManager::kDefaultVolume));
        if (soundS)
            soundS->SetValueWithoutNotify(inv.GetFloat(FrontendKeys::Sound, AudioManager::kDefaultVolume));
    }
    // Added only after the sliders are filled. The ids are kept because the lambdas hold `this`,
    // so OnDestroy must take them off sliders that may outlive this component.
    if (musicS) musicListener_ = musicS->onValueChanged.AddListener([this](float) { Music(); });
    if (soundS) soundListener_ = soundS->onValueChanged.AddListener([this](float) { Sound(); });
}

void SettingsSet::OnDestroy() {
    if (musicS) musicS->onValueChanged.RemoveListener(musicListener_);
    if (soundS) soundS->onValueChanged.RemoveListener(soundListener_);
}

void SettingsSet::Apply() {
    // Looked up on each call; with no such object the value stays stored and nothing else happens.
    eng::GameObject* obj = eng::FindWithTag("AM");
    if (AudioManager* am = obj ? obj->GetComponent<AudioManager>() : nullptr) am->OnChanged();
}

void SettingsSet::Music() {
    if (musicS) InventorySaver::Store().SetFloat(FrontendKeys::Music, musicS->value());
    Apply();
}

void SettingsSet::Sound() {
    if (soundS) InventorySaver::Store().SetFloat(FrontendKeys::Sound, soundS->value());
    Apply();
}

void SettingsSet::Default() {
    InventorySaver& inv = InventorySaver::Store();
    // Without a slider the default is stored all the same, so the volumes never go missing.
    float music = AudioManager::kDefaultVolume, sound = AudioManager::kDefaultVolume;
    if (musicS) {
        // Set without notifying, so that Music() and Sound() stay out of it: both values are
        // stored below and Apply runs once.
        musicS->SetValueWithoutNotify(AudioManager::kDefaultVolume);
        music = musicS->value();
    }
    if (soundS) {
        soundS->SetValueWithoutNotify(AudioManager::kDefaultVolume);
        sound = soundS->value();
    }
    inv.SetFloat(FrontendKeys::Music, music);
    inv.SetFloat(FrontendKeys::Sound, sound);
    Apply();
}

void SettingsSet::DeleteAllKey() {
    InventorySaver& inv = InventorySaver::Store();
    inv.DeleteAll();
    inv.ReloadSaves();
    // Runs last, so the volumes are stored again after the wipe.
    Default();
}
