/*
 * Steps the picker's alpha in unscaled time, so it fades even in a stopped game. Touch follows the
 * flag instead, ending as soon as closing begins.
 */
#include "frontend/PickerVisibility.hpp"

#include "frontend/FirstEnterManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>

void PickerVisibility::Update() {
    if (!animator || !picker) return;
    const bool open = !animator->GetBool(FirstEnterManager::Close);
    const float step = fadeSeconds > 0.0f ? eng::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    float& a = picker->alpha;
    a = open ? std::min(1.0f, a + step) : std::max(0.0f, a - step);
    picker->blocksRaycasts = open;
    picker->interactable = open;
    // Kept active until alpha reaches 0, or the fade-out would not be seen.
    picker->gameObject()->SetActive(open || a > 0.0f);
}
