#pragma once
// A lock over something not yet open: it goes away when it starts at or above `neededLevel`.

#include "platform/engine/Component.hpp"

class LockForLevel : public eng::Component {
  public:
    int neededLevel = 0;

    void Start() override;
};
