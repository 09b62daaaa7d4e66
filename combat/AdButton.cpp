/*
 * Counts down from timeToDes each time the object is enabled, then swaps itself for buttonDiam; a
 * click requests a reward whose callback continues the fight and shows this button again.
 */
#include "combat/AdButton.hpp"

#include "core/RewardedAd.hpp"
#include "platform/engine/Time.hpp"
#include <string>

void AdButton::OnEnable() {
    StartRoutine(Countdown());
}

eng::Routine AdButton::Countdown() {
    float t = timeToDes;
    while (t >= 0.0f) {
        co_await eng::NextFrame();
        t -= eng::Time::deltaTime();
        if (fillCircle && timeToDes > 0.0f) fillCircle->fillAmount = t / timeToDes;
        if (timeText) timeText->text = std::to_string(static_cast<int>(t)); // truncated toward zero
    }
    co_await eng::NextFrame();
    if (buttonDiam) buttonDiam->SetActive(true);
    gameObject()->SetActive(false);
}

void AdButton::OnClick() {
    // Refs rather than raw pointers, since the callback may run after either object is gone.
    eng::Ref<DeathScreen> screen = ds;
    eng::Ref<AdButton> self(this);
    RequestReward([screen, self] {
        if (screen) screen->ContinueHere();
        if (self) self->SetAct();
    });
}

void AdButton::SetAct() {
    gameObject()->SetActive(true);
}
