#include "combat/AdButton.hpp"

#include "platform/engine/Time.hpp"
#include <string>

void AdButton::Start() { mm = MonetizeManager::monetize; }

void AdButton::OnEnable() { StartRoutine(Countdown()); }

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
    if (!mm) mm = MonetizeManager::monetize; // clicked before our first frame
    if (!mm) return;
    eng::Ref<DeathScreen> screen = ds;
    eng::Ref<AdButton> self(this);
    mm->succeed.Assign([screen] {
        if (screen) screen->Continue();
    });
    mm->succeed.Add([self] {
        if (self) self->SetAct();
    });
    mm->ShowReward();
}

void AdButton::SetAct() { gameObject()->SetActive(true); }
