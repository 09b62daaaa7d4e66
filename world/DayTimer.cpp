/*
 * Runs the day and night cycle as one endless routine that waits out a phase, flips it, fades in,
 * stores it, tells the listeners and fades out. The fades freeze game time through the global time
 * scale, and fading_ records that the freeze is still owed a release. Cycle, FadeOut and OnDestroy
 * can each give that release.
 */
#include "world/DayTimer.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/engine/Time.hpp"

DayTimer* DayTimer::instance = nullptr;

void DayTimer::Awake() {
    if (!eng::ClaimSingleInstance(instance, this)) return;
    gameObject()->tag = "DT";
    gameObject()->DontDestroyOnLoad();
}

void DayTimer::Start() {
    // A duplicate that failed to claim the instance must not run a second cycle.
    if (instance != this) return;
    const bool night = InventorySaver::Store().GetInt(CombatKeys::Day, 0) != 0;
    StartRoutine(Cycle(night));
}

void DayTimer::OnDestroy() {
    // Destroying the clock in mid-fade would otherwise leave the time scale at 0. The test comes
    // before the release because it needs instance.
    if (instance == this && fading_) eng::Time::SetTimeScale(1.0f);
    eng::ReleaseSingleInstance(instance, this);
}

eng::Routine DayTimer::Cycle(bool night) {
    for (;;) {
        co_await eng::Seconds(night ? times.nightSeconds : times.daySeconds);
        night = !night;
        // Looked up anew at each switch, since the clock outlives the scene that owns the fader.
        eng::GameObject* fader = eng::FindWithTag("DNF");
        cv = fader ? fader->GetComponent<eng::CanvasGroup>() : nullptr;
        if (cv) {
            co_await FadeIn();
        } else {
            co_await eng::NextFrame();
        }
        // Stored before the event, because listeners read the phase back through IsNight.
        InventorySaver::Store().SetInt(CombatKeys::Day, night ? 1 : 0);
        changeTime.Invoke();
        co_await eng::NextFrame();
        if (cv) co_await FadeOut();
        // Whatever happened to the fader, the game runs again.
        if (fading_) {
            fading_ = false;
            eng::Time::SetTimeScale(1.0f);
        }
    }
}

eng::Routine DayTimer::FadeIn() {
    fading_ = true;
    eng::Time::SetTimeScale(0.0f);
    cv->blocksRaycasts = true;
    cv->alpha = 0.0f;
    float t = 0.0f;
    co_await eng::NextFrame();
    // A fader gone with its scene ends the fade early; the switch goes on.
    while (cv) {
        // Unscaled time, as the scaled delta is zero while the game is frozen.
        t += eng::Time::unscaledDeltaTime();
        if (t >= times.fadeSeconds) {
            cv->alpha = 1.0f;
            co_await eng::NextFrame();
            break;
        }
        cv->alpha = t / times.fadeSeconds;
        co_await eng::NextFrame();
    }
}

eng::Routine DayTimer::FadeOut() {
    float t = times.fadeSeconds;
    cv->alpha = 1.0f;
    co_await eng::NextFrame();
    while (cv) {
        t -= eng::Time::unscaledDeltaTime();
        // With a one-second fade, 0.25 s elapsed leaves t and alpha at 0.75. If the fader vanishes
        // first, this branch never runs and Cycle unfreezes the game.
        if (t <= 0.0f) {
            eng::Time::SetTimeScale(1.0f);
            fading_ = false;
            cv->alpha = 0.0f;
            cv->blocksRaycasts = false;
            break;
        }
        cv->alpha = t / times.fadeSeconds;
        co_await eng::NextFrame();
    }
}
