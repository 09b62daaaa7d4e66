#include "frontend/SettingsSet.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/AudioManager.hpp"
#include "platform/engine/Find.hpp"

void SettingsSet::Start() {
    InventorySaver& inv = *InventorySaver::inv;
    if (!inv.HasKey("Music")) {
        Default();
    } else {
        if (musicS) musicS->SetValueWithoutNotify(inv.GetFloat("Music", AudioManager::kDefaultVolume));
        if (soundS) soundS->SetValueWithoutNotify(inv.GetFloat("Sound", AudioManager::kDefaultVolume));
    }
    if (musicS) musicListener_ = musicS->onValueChanged.AddListener([this](float) { Music(); });
    if (soundS) soundListener_ = soundS->onValueChanged.AddListener([this](float) { Sound(); });
}

void SettingsSet::OnDestroy() {
    if (musicS) musicS->onValueChanged.RemoveListener(musicListener_);
    if (soundS) soundS->onValueChanged.RemoveListener(soundListener_);
}

void SettingsSet::Apply() {
    eng::GameObject* obj = eng::FindWithTag("AM");
    if (AudioManager* am = obj ? obj->GetComponent<AudioManager>() : nullptr) am->OnChanged();
}

void SettingsSet::Music() {
    if (musicS) InventorySaver::inv->SetFloat("Music", musicS->value());
    Apply();
}

void SettingsSet::Sound() {
    if (soundS) InventorySaver::inv->SetFloat("Sound", soundS->value());
    Apply();
}

void SettingsSet::Default() {
    InventorySaver& inv = *InventorySaver::inv;
    // Without a slider the default is stored all the same, so the volumes never go missing.
    float music = AudioManager::kDefaultVolume, sound = AudioManager::kDefaultVolume;
    if (musicS) {
        musicS->SetValueWithoutNotify(AudioManager::kDefaultVolume);
        music = musicS->value();
    }
    if (soundS) {
        soundS->SetValueWithoutNotify(AudioManager::kDefaultVolume);
        sound = soundS->value();
    }
    inv.SetFloat("Music", music);
    inv.SetFloat("Sound", sound);
    Apply();
}

void SettingsSet::DeleteAllKey() {
    InventorySaver& inv = *InventorySaver::inv;
    inv.DeleteAll();
    inv.ReloadSaves();
    Default();
}
