#pragma once
// The short "Level up!" notice the player shows on every level gained; it hides itself after a moment
// of real time, so it also goes away while the game is frozen.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "progression/SkillPointShow.hpp"

class LevelUpNotice : public eng::Component {
  public:
    float showSeconds = 1.5f;
    // The spell-point counter beside the upgrades: a level pays a spell point straight into the store.
    eng::Ref<SkillPointShow> spellPoints;

    void OnEnable() override;

  private:
    eng::Routine HideLater();
    void RefreshSpellPoints();
};
