/*
 * Restyles a scene's sky, lights and stars from the stored phase, at start and again on each
 * switch the clock announces.
 */
#include "world/DayNightSystem.hpp"

#include "world/DayTimerListener.hpp"

#include <algorithm>

eng::Color DayNightSystem::LightOverlay(const eng::Color& c) {
    // Opaque grey 0.5 has brightness 0.5, giving an overlay of 0.175 grey at alpha 0.5; white
    // gives alpha 0.
    const float brightness = std::clamp(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 0.0f, 1.0f);
    constexpr float kShade = 0.35f; // how dark the tint over the scene is drawn
    return {c.r * kShade, c.g * kShade, c.b * kShade, (1.0f - brightness) * c.a};
}

void DayNightSystem::Start() {
    ChangeTime();
    if (ListenToDayTimer(listener_, [this] { ChangeTime(); })) dt = FindDayTimer();
}

void DayNightSystem::ChangeTime() {
    day = !IsNight();
    if (starsPart) starsPart->SetActive(!day);
    const eng::Color overlay = LightOverlay(day ? dayLightC : nightLightC);
    for (const auto& light : lights)
        if (light) light->color = overlay;
    if (cam) cam->color = day ? daySkyC : nightSkyC;
}
