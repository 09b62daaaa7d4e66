#pragma once

#include "platform/engine/Component.hpp"

// The death-mark spell. A marked enemy counts every hit it takes into `tic`.
class SkillUltimate : public eng::Component {
  public:
    // Hits counted while an enemy carries the death mark; keeps counting over all casts.
    int tic = 0;
};
