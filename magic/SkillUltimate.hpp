#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"

// The death-mark spell. A marked enemy counts every hit it takes into `tic`.
class SkillUltimate : public eng::Component {
  public:
    // Hits counted while an enemy carries the death mark; keeps counting over all casts.
    int tic = 0;

    // Counts while enabled.
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::ScopedListener hits_;
};
