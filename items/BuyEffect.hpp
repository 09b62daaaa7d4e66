#pragma once
// The purchase pop-up. Closing it at the first line of the tutorial's armory conversation finishes that
// line (ArmoryGuideLineDone, items/ArmoryGuide.hpp).

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"

#include <string>

class BuyEffect : public eng::Component {
  public:
    eng::Ref<eng::Animator> canvas; // optional

    // Closes the pop-up.
    void SetActive();
    void PlaySound(const std::string& name);
};
