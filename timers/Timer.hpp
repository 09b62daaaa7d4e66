#pragma once
// The one reusable cooldown: it keeps the button on its object locked for `reloadTime` seconds after
// `SetTime`, draws the remaining share into an optional fill image, and survives the game being closed,
// either counting only play time (remaining seconds stored as a float) or wall-clock time (the start
// moment stored as invariant text, the time that passed subtracted when the timer comes back).

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

#include <string>

class Timer : public eng::Component {
  public:
    // Scene configuration.
    std::string namer;                   // storage key, used as it is
    float reloadTime = 0.0f;             // seconds; shortened once at creation for spells
    bool skill = false;                  // a spell cooldown, shortened by "RebithFive" percent
    bool countdownWHenGameIsOff = false; // true: wall clock; false: play time only
    eng::Ref<eng::Image> img;            // optional fill

    // Working state.
    float time = 0.0f; // remaining seconds; ready once below zero
    eng::Ref<eng::Button> btn;

    void Awake() override;
    // A hidden button's routine stops with its object; counting goes on from `time` when it shows again.
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Starts a full cooldown now; called once the button's action succeeded.
    void SetTime();
    bool counting() const noexcept { return counting_; }

  private:
    eng::Routine Countdown();
    void Restart();
    void Save();
    void Show(float fill, bool interactable);

    eng::RoutineHandle routine_;
    bool counting_ = false;
};
