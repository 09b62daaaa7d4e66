#pragma once
// The achievement for choosing a path of magic; bound to the two choices.

#include "platform/engine/Component.hpp"

class AchieveMagicChoose : public eng::Component {
  public:
    // 0: the white path (#46), otherwise the dark one (#45).
    void SetAchieve(int i);
};
