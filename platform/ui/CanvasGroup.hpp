#pragma once

#include "platform/engine/Component.hpp"

namespace eng {

// Opacity and input switches for a subtree: alpha multiplies everything drawn below; blocksRaycasts false
// lets the pointer pass through to what is behind; interactable false disables the buttons, sliders and
// drop-downs below it.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Start afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

} // namespace eng
