#pragma once
// The autoplayer's idle habits, through the controls a finger touches. Every few minutes of battle it
// walks to the caves: claims a finished expedition and sends a new one into the deepest open cave, buys
// the next pickaxe when it costs at most half its gold, buys chests with its keys and opens every chest
// it holds. Now and then it goes to the menu and takes the daily rewards its play time has opened.

#include "scenes/BattleScene.hpp"

class IdlePlayer {
  public:
    static constexpr double kFirstCaves = 45.0;  // seconds of play before the first cave visit
    static constexpr double kCavesEvery = 240.0; // seconds of play between cave visits
    static constexpr double kDailyEvery = 600.0; // seconds of play between looks at the daily rewards

    // In battle, at a calm moment: true when it set off for the caves or the menu.
    bool Visit(BattleScene& b, double clock);
    // Outside the battle: one step there; false when it is not on such a visit.
    bool Act(double clock);

    bool away() const noexcept { return stage_ != Stage::None; }
    int cavesSent() const noexcept { return cavesSent_; }
    int cavesClaimed() const noexcept { return cavesClaimed_; }
    int chestsBought() const noexcept { return chestsBought_; }
    int chestsOpened() const noexcept { return chestsOpened_; }
    int pickaxesBought() const noexcept { return pickaxesBought_; }
    int dailyTaken() const noexcept { return dailyTaken_; }

  private:
    enum class Stage { None, Caves, Daily };

    // Sets off for `stage` through the control `way`, the visit's moment taken by the caller.
    bool SetOff(Stage stage, double clock, eng::GameObject* way);
    bool AtCaves();
    bool AtMenu();

    Stage stage_ = Stage::None;
    bool arrived_ = false;
    bool pickaxeTried_ = false;
    bool tabTapped_ = false;
    double startedAt_ = 0.0;
    // A visit that finds nothing to do in this time is given up, whatever holds it.
    static constexpr double kVisitTimeout = 90.0;
    double lastCaves_ = kFirstCaves - kCavesEvery;
    double lastDaily_ = 0.0;
    double nextStep_ = 0.0;
    int cavesSent_ = 0, cavesClaimed_ = 0, chestsBought_ = 0, chestsOpened_ = 0, pickaxesBought_ = 0,
        dailyTaken_ = 0;
};
