#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"

// Shows the language picker while its animator's "Close" is false, fading it in and out.
class PickerVisibility : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CanvasGroup> picker;
    float fadeSeconds = 0.2f;

    void Update() override;
};
