#pragma once
// The autoplayer's rebirth habits, through the controls a finger touches: once its level opens the
// rebirth, it walks to the character screen, doubles the payment with the ad while it may, and is
// reborn; back in the new run it returns to the rebirth shop and spends its diamonds on bonus levels,
// tap damage, health and critical damage first.

#include "app/SceneVisit.hpp"
#include "scenes/BattleScene.hpp"

class RebirthPlayer {
  public:
    // In battle, at a calm moment: true when it set off for the character screen.
    bool Visit(BattleScene& b, double clock);
    // Outside the battle: one step on the character screen; false when it is not on a rebirth visit.
    bool Act(double clock);

    bool away() const noexcept { return visit_.away(); }
    int rebirths() const noexcept { return rebirths_; }
    int bonusLevels() const noexcept { return bonusLevels_; }

  private:
    enum class Stage { Rebirth, Shop };

    bool Reborn();
    bool Shop();

    // No clock between visits: it goes whenever there is something to do, and stays until it is done.
    SceneVisit visit_{{.stepGap = 0.6}};
    Stage stage_ = Stage::Rebirth; // what the visit is for, while it is away
    bool shopping_ = false;        // diamonds of a rebirth wait to be spent
    int rebirths_ = 0;
    int bonusLevels_ = 0;
};
