#pragma once
// The autoplayer's helper habits: every couple of minutes of battle, once a helper has joined, it taps
// a hired helper on the field to open their camp, raises the cheapest helpers with up to half of its
// gold, one tap a level, and goes back to battle.

#include "app/SceneVisit.hpp"
#include "scenes/BattleScene.hpp"

class HelperPlayer {
  public:
    // In battle, at a calm moment: true when it set off for the camp (the caller waits for the scene).
    bool Visit(BattleScene& b, double clock);
    // Outside the battle: one step at the camp; false when it is not on a visit (the caller then goes
    // back to battle).
    bool Act(double clock);

    int levelsBought() const noexcept { return bought_; }

  private:
    bool AtCamp();

    SceneVisit visit_{{.first = 90.0, .every = 150.0, .giveUpAfter = 180.0, .stepGap = 0.3}};
    BigAmount budget_;
    int bought_ = 0;
};
