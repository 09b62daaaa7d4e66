#pragma once
// The world's clock of day and night: a day lasts 600 s of game time, a night 360 s. At each switch the
// full-screen fader of the scene (tagged "DNF", if it has one) fades in over a second of real time with
// the game frozen, the phase is stored under "Day" (0 day, 1 night), every listener restyles its scene,
// and the fader fades out again. One clock per process, found through the tag "DT"; it survives scene
// changes, and the part of a phase already passed is not stored: after a restart the phase starts over.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "world/MapContent.hpp"

using ChangeTime = eng::Event<>;

class DayTimer : public eng::Component {
  public:
    static DayTimer* instance;

    DayNightTimes times;           // the lengths of the map table (assets/content/maps.json)
    eng::Ref<eng::CanvasGroup> cv; // the fader of the current switch
    ChangeTime changeTime;         // after each switch, once the phase is stored

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True while the fader is over the scene and the game is frozen.
    bool fading() const { return fading_; }

  private:
    eng::Routine Cycle(bool night);
    eng::Routine FadeIn();
    eng::Routine FadeOut();
    bool fading_ = false;
};
