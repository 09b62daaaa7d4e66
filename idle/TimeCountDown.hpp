#pragma once
// Today's play time, for the daily rewards: one per process, it counts real seconds while the game
// runs and notices a new calendar day when the game starts (a game left running over midnight keeps
// its day until the next start; a clock set back to an earlier day resets nothing).

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/services/DateTime.hpp"

class TimeCountDown : public eng::Component {
  public:
    static inline TimeCountDown* instance = nullptr;

    int timeInSec = 0; // seconds played today

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The start-of-game rule on the record at local time `now`: true when it began a new day (the
    // day's rewards were cleared and the play time set to 0).
    static bool CheckNewDay(eng::DateTime now);

  private:
    eng::Routine Count();
    void Save() const;
};
