/*
 * Start launches the fade-in and FadeTo replaces it with a fade-out that ends by loading the
 * scene. fadingOut_ is never cleared here, so one changer leaves its scene once.
 */
#include "frontend/SceneChanger.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

void SceneChanger::Start() {
    if (fadingOut_) return; // asked to leave before the scene's first frame: stay covered
    if (cv) cv->alpha = 1.0f;
    fadeIn_ = StartRoutine(FadeIn());
}

eng::Routine SceneChanger::FadeIn() {
    if (cv) cv->blocksRaycasts = true;
    float t = 1.0f;
    while (t > 0.0f) {
        co_await eng::NextFixedStep();
        if (cv) cv->alpha = t;
        t -= eng::Time::fixedDeltaTime();
    }
    if (cv) {
        // The loop's last write is still above 0, so the end value is set explicitly.
        cv->alpha = 0.0f;
        cv->blocksRaycasts = false;
    }
    fadeIn_ = {};
}

void SceneChanger::FadeTo(int id) {
    if (fadingOut_) return;
    InventorySaver::Store().SaveWithTime();
    if (fadeIn_) {
        // Left running, the fade-in would keep writing alpha against the fade-out and finally
        // unblock taps.
        StopRoutine(fadeIn_);
        fadeIn_ = {};
    }
    fadingOut_ = true;
    target_ = id;
    StartRoutine(FadeOut(id));
}

eng::Routine SceneChanger::FadeOut(int id) {
    if (cv) cv->blocksRaycasts = true;
    float t = cv ? cv->alpha : 0.0f; // a fade-out that interrupts the fade-in goes on from where it was
    while (t < 1.0f) {
        co_await eng::NextFixedStep();
        if (cv) cv->alpha = t;
        // Twice the fade-in's rate: half a second from clear, about 0.3 s from alpha 0.4.
        t += 2.0f * eng::Time::fixedDeltaTime();
    }
    if (cv) cv->alpha = 1.0f;
    eng::SceneManager::Get().LoadScene(id);
}
