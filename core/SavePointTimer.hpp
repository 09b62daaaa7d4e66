#pragma once
// A save point every `every` seconds of play (game time: nothing is played while the game is
// stopped), so that a crash or a killed process loses at most that much of a session.
#include "platform/engine/Component.hpp"

class SavePointTimer : public eng::Component {
  public:
    static constexpr float kEvery = 30.0f;

    float every = kEvery;

    void OnEnable() override;

  private:
    eng::Routine Run(float seconds);
};
