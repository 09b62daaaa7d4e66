#pragma once
// Spell points for watching an ad, with the button's own cooldown.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "progression/SkillPointShow.hpp"
#include "timers/Timer.hpp"

class ButtonAdMagic : public eng::Component {
  public:
    eng::Ref<SkillPointShow> skillPointShow;
    int valueToIncrease = 0;
    eng::Ref<Timer> timer;

    // Raised when the points were paid.
    eng::Event<> paid;

    // Bound to the ad button.
    void ButtonDown();
    // The ad gateway's success callback.
    void OnComplete();
};
