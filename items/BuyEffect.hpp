#pragma once
// The purchase pop-up. Closing it during the tutorial's armory step moves the conversation on.

#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"

#include <string>

class BuyEffect : public eng::Component {
  public:
    static constexpr int kGuideStep = 18;
    static constexpr int kGuideSentence = 1;

    eng::Callback dm;               // advances the tutorial dialogue by one line (optional)
    eng::Ref<eng::Animator> canvas; // optional

    // Closes the pop-up.
    void SetActive();
    void PlaySound(const std::string& name);
};
