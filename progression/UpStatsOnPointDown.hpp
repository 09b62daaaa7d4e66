#pragma once
// Press and hold on an upgrade button: after half a second of holding, its actions repeat 20 times
// a second (real time, so also while the game is frozen) until the finger is lifted.

#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "progression/UpgradeManager.hpp"

class UpStatsOnPointDown : public eng::Component,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler {
  public:
    static constexpr float kFirstRepeat = 0.5f;
    static constexpr float kRepeatEvery = 0.05f;

    eng::Callback upgrade;       // the actions repeated while held
    eng::Ref<UpgradeManager> up; // kept for the scene wiring

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;

  private:
    eng::Routine Repeat();
    eng::RoutineHandle repeat_;
};
