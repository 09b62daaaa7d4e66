#include "combat/CheckForRest.hpp"

#include "core/RewardedAd.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"

#include <string>

namespace {

void Show(const eng::Ref<eng::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void DestroyCurrentEnemy() {
    if (eng::GameObject* enemy = eng::FindWithTag("Enemy")) eng::GameObject::Destroy(enemy);
}

} // namespace

void CheckForRest::Start() {
    ShowCounter();
    if (rest) EnterTent(); // the battle scene was left during a rest: straight back into the tent
}

void CheckForRest::Update() {
    ShowCounter();
}

void CheckForRest::ShowCounter() {
    if (mobsText) mobsText->text = std::to_string(mobsCount) + "/" + std::to_string(needMobs);
    const bool enough = mobsCount >= needMobs;
    Show(text1, !enough);
    Show(text2, enough);
    Show(adImage, enough);
}

void CheckForRest::ClickOnButton() {
    if (mobsCount < needMobs) return;
    eng::Ref<CheckForRest> self(this);
    RequestReward([self] {
        // The ad may end after the player died: the kills stay counted for a later rest.
        if (!self || !self->CanRest()) return;
        mobsCount = 0;
        self->RestNoAd();
    });
}

bool CheckForRest::CanRest() const {
    return !rest && !PlayerDead();
}

// The dead stay on the death screen: a rest there would heal them behind it, and a continue would then
// reopen the battle interface over the tent.
bool CheckForRest::PlayerDead() const {
    return player && player->hp == 0;
}

void CheckForRest::RestNoAd() {
    if (!CanRest()) return;
    StartRoutine(FadeIn());
    Show(pauseButton, false);
    Show(restButton, false);
    Show(text1, true);
    Show(text2, false);
    Show(textFadeIn, true);
    Show(textFadeOut, false);
}

eng::Routine CheckForRest::FadeIn() {
    fadeIn_ = true;
    rest = true;
    Player::gameStops = true;
    co_await Curtain(&CheckForRest::EnterTent);
    fadeIn_ = false;
}

// Darkens the screen over a second, does the change behind the curtain, then lightens it again; taps
// are held off until the screen is clear.
eng::Routine CheckForRest::Curtain(void (CheckForRest::*atDark)()) {
    if (cv) cv->blocksRaycasts = true;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await eng::NextFrame();
        t += eng::Time::deltaTime();
        if (cv) cv->alpha = t;
    }
    if (cv) cv->alpha = 1.0f;
    (this->*atDark)();
    t = 1.0f;
    while (t > 0.0f) {
        co_await eng::NextFrame();
        t -= eng::Time::deltaTime();
        if (cv) cv->alpha = t;
    }
    if (cv) {
        cv->alpha = 0.0f;
        cv->blocksRaycasts = false;
    }
}

void CheckForRest::EnterTent() {
    DestroyCurrentEnemy();
    Show(tent, true);
    Show(tapRest, true);
    Show(tapToStart, false);
    for (auto& obj : close)
        Show(obj, false);
    restRoutine = StartRoutine(Healing());
}

eng::Routine CheckForRest::Healing() {
    for (;;) {
        co_await eng::Seconds(kHealEvery);
        if (player && !PlayerDead()) player->IncreaseHpInPercent(kHealPercent);
    }
}

void CheckForRest::StopRest() {
    // Only a rest in the tent can end; a second tap while fading out would call a second enemy.
    if (!rest || fadeIn_ || fadeOut_) return;
    StartRoutine(FadeOut());
    Show(textFadeIn, false);
    Show(textFadeOut, true);
    Show(pauseButton, true);
    Show(restButton, true);
}

eng::Routine CheckForRest::FadeOut() {
    fadeOut_ = true;
    co_await Curtain(&CheckForRest::LeaveTent);
    rest = false;
    fadeOut_ = false;
}

void CheckForRest::LeaveTent() {
    Show(tent, false);
    StopRoutine(restRoutine);
    restRoutine = {};
    for (auto& obj : close)
        Show(obj, true);
    Player::gameStops = false;
    Show(tapRest, false);
    if (spawner) spawner->SpawnNewEnemy();
}

void CheckForRest::Pause() {
    Player::gameStops = true;
    Show(pauseButton, false);
    Show(restButton, false);
    Show(tapPause, true);
}

void CheckForRest::StopPause() {
    Player::gameStops = false;
    Show(pauseButton, true);
    Show(restButton, true);
}
