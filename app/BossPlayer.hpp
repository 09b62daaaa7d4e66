#pragma once
// The autoplayer's boss habits. From the battle it takes the boss place only when its taps could beat
// the boss: one full cycle of open and sleeping phases (10 s open, 10 s asleep at double damage) at the
// profile's tapping pace must take at least a quarter of the boss's health, so it wins within a few cycles
// despite the heals, and the player must outlast a whole volley of spores and the strike on waking. Then
// it challenges the boss, taps while its hits land and waits while the boss cannot be hurt, continues
// after a death as in the battle, takes the victory, and gives up after a few minutes of a fight it does
// not win. Fights are a few minutes of play apart.

#include "scenes/BattleScene.hpp"
#include "scenes/BossScene.hpp"

class BossPlayer {
  public:
    static constexpr double kFirstVisit = 120.0; // seconds of play before the first look at the boss
    static constexpr double kVisitEvery = 600.0; // seconds of play between fights
    static constexpr double kGiveUpAfter = 300.0;
    static constexpr double kBeatenShare = 4.0; // a cycle takes at least 1 / 4 of its health

    // True when the player of `b`, tapping `tapsPerSecond`, is strong enough by the rule above.
    static bool StrongEnough(const BattleScene& b, double tapsPerSecond);

    // In battle, at a calm moment: true when it set off for the boss (the caller waits for the scene).
    bool Visit(BattleScene& b, double clock, double tapsPerSecond);
    // Outside the battle: one step of the fight; false when it is not on a fight (the caller then goes
    // back to battle).
    bool Act(double clock, double tapsPerSecond);

    int fights() const noexcept { return fights_; }
    int wins() const noexcept { return wins_; }
    int deaths() const noexcept { return deaths_; }

  private:
    bool fighting_ = false;
    bool arrived_ = false;
    double lastVisit_ = kFirstVisit - kVisitEvery;
    double startedAt_ = 0.0;
    double nextStep_ = 0.0;
    int fights_ = 0, wins_ = 0, deaths_ = 0;
};
