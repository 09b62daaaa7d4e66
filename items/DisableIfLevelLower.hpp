#pragma once
// Hides its object when it starts below `level`.

#include "platform/engine/Component.hpp"

class DisableIfLevelLower : public eng::Component {
  public:
    int level = 0;

    void Start() override;
};
