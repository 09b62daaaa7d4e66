/*
 * Runs a button's cooldown as a per-frame routine. Awake restores the remaining time from the
 * store, OnEnable starts the countdown from it, and SetTime refills it and starts again. In
 * play-time mode the remaining seconds are written on pause and on destruction; in wall-clock mode
 * only SetTime writes, storing the start moment.
 */
#include "timers/Timer.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DateTime.hpp"
#include "timers/TimersKeys.hpp"

#include <algorithm>

void Timer::Awake() {
    btn = GetComponent<eng::Button>();
    const InventorySaver& inv = InventorySaver::Store();
    if (countdownWHenGameIsOff) {
        const std::string minText = eng::FormatInvariant(eng::DateTime::MinValue());
        const std::string stored = inv.GetString(SaveKey{namer}, minText);
        // Unreadable text counts as never started: ready at once, like a missing key.
        const eng::DateTime start = eng::ParseInvariant(stored).value_or(eng::DateTime::MinValue());
        const eng::DateTime now = engine().clock().LocalNow();
        // With a 600 s cooldown started 200 s ago, 400 s remain; a missing key gives a hugely
        // negative time, so the button is ready.
        time = static_cast<float>(static_cast<double>(reloadTime) - (now - start));
        // A start moment in the future means the clock was set back: the button waits no longer than
        // one whole cooldown of the configured length, never days.
        time = std::min(time, reloadTime);
    } else {
        time = inv.GetFloat(SaveKey{namer}, 0.0f);
    }
    if (skill) {
        const float r = static_cast<float>(inv.GetInt(TimersKeys::RebithFive, 0));
        // At 25 percent a 60 s cooldown becomes 60 + 1500 / -100 = 45 s.
        reloadTime = reloadTime + (reloadTime * r) / -100.0f;
    }
}

void Timer::OnEnable() {
    Restart();
}

void Timer::SetTime() {
    time = reloadTime;
    if (btn) btn->interactable = false;
    if (countdownWHenGameIsOff)
        InventorySaver::Store().SetString(SaveKey{namer}, eng::FormatInvariant(engine().clock().LocalNow()));
    Restart();
}

void Timer::Restart() {
    // The old routine must stop first, or two countdowns would both subtract from `time` and it
    // would run out twice as fast.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Countdown());
}

void Timer::Show(float fill, bool interactable) {
    if (img) img->fillAmount = fill;
    if (btn) btn->interactable = interactable;
}

eng::Routine Timer::Countdown() {
    if (time <= 0.0f) {
        counting_ = false;
        Show(0.0f, true);
        co_await eng::NextFrame();
        co_return;
    }
    counting_ = true;
    if (btn) btn->interactable = false;
    while (time >= 0.0f) {
        if (img) img->fillAmount = reloadTime != 0.0f ? time / reloadTime : 0.0f;
        co_await eng::NextFrame();
        time -= eng::Time::deltaTime();
    }
    counting_ = false;
    Show(0.0f, true);
}

void Timer::Save() {
    // In wall-clock mode the key belongs to the start moment.
    if (!countdownWHenGameIsOff) InventorySaver::Store().SetFloat(SaveKey{namer}, time);
}

void Timer::OnDestroy() {
    Save();
}

void Timer::OnApplicationPause(bool paused) {
    if (paused) Save();
}
