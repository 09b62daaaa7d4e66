#pragma once
// The fade that covers every scene change. The fade panel (a full-screen picture under a canvas group)
// fades in when the scene starts and fades out before the next scene is loaded. Both fades run on fixed
// steps, so they wait while the game is stopped (time scale 0). The panel swallows taps while it fades.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/CanvasGroup.hpp"

class SceneChanger : public eng::Component {
  public:
    eng::Ref<eng::CanvasGroup> cv; // the fade panel

    void Start() override;

    // Saves the record with a time stamp (when the save store exists), then fades out and loads scene `id`.
    // A second call while a fade-out runs is ignored: the first target wins and the record is saved once.
    void FadeTo(int id);

    bool fadingIn() const noexcept { return static_cast<bool>(fadeIn_); }
    bool fadingOut() const noexcept { return fadingOut_; }
    int target() const noexcept { return target_; }

  private:
    eng::Routine FadeIn();
    eng::Routine FadeOut(int id);

    eng::RoutineHandle fadeIn_;
    bool fadingOut_ = false;
    int target_ = -1;
};
