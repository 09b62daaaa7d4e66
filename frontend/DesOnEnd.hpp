#pragma once
// Lets an animation remove its own object at its end: answers the animation event "Destroy" of an
// animator on the same object.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

#include <cstdint>

class DesOnEnd : public eng::Component {
  public:
    void Awake() override;
    void Destroy();

  private:
    std::uint64_t handler_ = 0;
};
