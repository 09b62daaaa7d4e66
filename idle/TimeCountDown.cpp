/*
 * Counts today's play seconds into the record and, at start, decides whether the record belongs to
 * an earlier day. CheckNewDay has to run before the stored time is read, as Start does it, because
 * it zeroes that time and removes the keys EveryDayReward reads.
 */
#include "idle/TimeCountDown.hpp"

#include "core/InventorySaver.hpp"
#include "idle/IdleKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/services/Clock.hpp"

void TimeCountDown::Awake() {
    if (!eng::ClaimSingleInstance(instance, this)) return;
    gameObject()->DontDestroyOnLoad();
}

bool TimeCountDown::CheckNewDay(eng::DateTime now) {
    InventorySaver& inv = InventorySaver::Store();
    const int year = now.Year();
    if (inv.HasKey(IdleKeys::LastYear)) {
        if (inv.GetInt(IdleKeys::LastYear, year) < year) {
            // Day numbers restart with the year: with LastDay 365 and today day 1, the test below
            // would find 365 >= 1 and reset nothing. With the key deleted it compares 0 >= 1 and
            // the new day begins.
            inv.DeleteKey(IdleKeys::LastDay);
            inv.SetInt(IdleKeys::LastYear, year);
        }
    } else {
        inv.SetInt(IdleKeys::LastYear, year);
    }
    // A record without LastDay reads as 0, so a first launch counts as a new day too.
    if (inv.GetInt(IdleKeys::LastDay, 0) >= now.DayOfYear()) return false;
    inv.SetInt(IdleKeys::LastDay, now.DayOfYear());
    inv.SetInt(IdleKeys::TimeFromStart, 0);
    for (SaveKey k : {IdleKeys::RewardThisDay, IdleKeys::FirstRwdTaken, IdleKeys::SecondRwdTaken,
                      IdleKeys::ThirdRwdTaken, IdleKeys::RwrFirst, IdleKeys::RwrThird, IdleKeys::AllOpened})
        inv.DeleteKey(k);
    return true;
}

void TimeCountDown::Start() {
    timeInSec = CheckNewDay(engine().clock().LocalNow())
                    ? 0
                    : InventorySaver::Store().GetInt(IdleKeys::TimeFromStart, 0);
    StartRoutine(Count());
}

eng::Routine TimeCountDown::Count() {
    // Unlike the cave countdown, this one adds a second only after it has passed.
    co_await eng::NextFrame();
    co_await eng::RealSeconds(1.0f);
    for (;;) {
        ++timeInSec;
        // Kept in the record as it counts, so a save point carries today's play time.
        Save();
        co_await eng::RealSeconds(1.0f);
    }
}

void TimeCountDown::Save() const {
    InventorySaver::Store().SetInt(IdleKeys::TimeFromStart, timeInSec);
}

void TimeCountDown::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void TimeCountDown::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

void TimeCountDown::OnDestroy() {
    eng::ReleaseSingleInstance(instance, this);
}
