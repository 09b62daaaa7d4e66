#pragma once
// The cave countdown: one per process, it survives scene loads so a cave goes on while the player is on
// other screens. It counts real seconds, only while the game runs: the seconds left are kept in the
// record as they count, and the next launch resumes from them.

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"

class CaveTimer : public eng::Component {
  public:
    static inline CaveTimer* cv = nullptr;

    // -1: no cave; above 0: seconds left; 0: ended and not yet claimed.
    int time = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Sets `time` and starts the countdown (the first second goes at once).
    void StartCount(int value);
    // Sets `time` without counting (ended, claimed, abandoned) and keeps it in the record.
    void Set(int value);
    // Stops the countdown without touching the record (a rebirth that has just wiped it).
    void Stop();

  private:
    eng::Routine Count();
    void Save() const;
    eng::RoutineHandle routine_;
};
