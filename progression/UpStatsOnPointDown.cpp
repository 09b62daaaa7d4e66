/*
 * Each press starts a routine that waits 0.5 s and then invokes the callback every 0.05 s; a press
 * released sooner invokes nothing here.
 */
#include "progression/UpStatsOnPointDown.hpp"

void UpStatsOnPointDown::OnPointerDown(eng::PointerEventData&) {
    StopRoutine(repeat_); // a second finger must not double the pace
    repeat_ = StartRoutine(Repeat());
}

void UpStatsOnPointDown::OnPointerUp(eng::PointerEventData&) {
    StopRoutine(repeat_);
    repeat_ = {};
}

eng::Routine UpStatsOnPointDown::Repeat() {
    co_await eng::RealSeconds(kFirstRepeat);
    for (;;) {
        upgrade.Invoke();
        co_await eng::RealSeconds(kRepeatEvery);
    }
}
