/*
 * Counts a cave's seconds down and writes each step to the save record, from which Start resumes
 * at the next launch. The `time` field carries the state as well as the seconds, so a stored 0 or
 * -1 is loaded but starts no count.
 */
#include "idle/CaveTimer.hpp"

#include "core/InventorySaver.hpp"
#include "idle/IdleKeys.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"

void CaveTimer::Awake() {
    if (!eng::ClaimSingleInstance(cv, this)) return;
    gameObject()->DontDestroyOnLoad();
}

void CaveTimer::Start() {
    time = InventorySaver::Store().GetInt(IdleKeys::CaveTime, -1);
    if (time > 0) routine_ = StartRoutine(Count());
}

void CaveTimer::StartCount(int value) {
    time = value;
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Count());
}

void CaveTimer::Set(int value) {
    // A positive value leaves a running count going, from the new value.
    if (routine_ && value <= 0) {
        StopRoutine(routine_);
        routine_ = {};
    }
    time = value;
    Save();
}

void CaveTimer::Stop() {
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    time = -1;
}

// The decrement comes before the wait: StartCount(3) records 2 at once, 1 after a second and 0
// after two.
eng::Routine CaveTimer::Count() {
    while (time > 0) {
        --time;
        // Every second reaches the record, so any save point (not only a pause) carries the cave.
        Save();
        co_await eng::RealSeconds(1.0f);
    }
    routine_ = {};
}

void CaveTimer::Save() const {
    InventorySaver::Store().SetInt(IdleKeys::CaveTime, time);
}

void CaveTimer::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void CaveTimer::OnApplicationQuit() {
    Save();
}

void CaveTimer::OnDestroy() {
    eng::ReleaseSingleInstance(cv, this);
}
