#pragma once
// Opens the level-up panel when the battle starts on a record that owes level rewards (the app died
// with a reward on screen), so no level's reward is lost.
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

class PendingRegard : public eng::Component {
  public:
    eng::Ref<eng::GameObject> panel; // carries the NewLevelShow

    void Start() override;
};
