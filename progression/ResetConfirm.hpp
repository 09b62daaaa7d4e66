#pragma once
// The question before the points reset: the reset is paid with an ad and a rest at the camp follows,
// so the reset button only opens this panel, and the ad is asked for once the player agrees. The
// battle holds still while the question is open.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "progression/UpgradeManager.hpp"

class ResetConfirm : public eng::Component {
  public:
    eng::Ref<UpgradeManager> up;
    eng::Ref<eng::GameObject> panel; // the question, closed until the reset button is pressed

    // The reset button: opens the question.
    void Ask();
    // The question's yes: closes it and asks the ad gateway for the reset (and the rest after it).
    void Confirm();
    // The question's no: closes it, nothing changes.
    void Cancel();
    bool asking() const { return asking_; }

  private:
    void Close();
    bool asking_ = false;
    bool stoppedBefore_ = false; // the combat pause flag as it was when the question opened
};
