/*
 * Counts purchases and keeps the lock as one optional moment, lockEnd_, from which the remaining
 * time is worked out. StartTimeCount sets it and stores only its day of the year; Awake rebuilds
 * the moment from that day. OnEnable and StartTimeCount start the countdown, and the lock goes
 * away through EndLock when time runs out or through StopDecreasing when it is lifted early.
 */
#include "items/WhaitUntilBuy.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/services/Clock.hpp"

#include <cmath>

namespace {

eng::DateTime Now(const eng::Component& c) {
    return c.engine().clock().LocalNow();
}

std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

std::string WhaitUntilBuy::TextToTime(int seconds) {
    if (seconds < 0) seconds = 0;
    return TwoDigits(seconds / 3600) + " " + TwoDigits(seconds % 3600 / 60) + " " + TwoDigits(seconds % 60);
}

int WhaitUntilBuy::SecondsOfYear(eng::DateTime t) {
    return t.DayOfYear() * 86400 + t.Hour() * 3600 + t.Minute() * 60 + t.Second();
}

eng::DateTime WhaitUntilBuy::NextUnlock(eng::DateTime now) {
    const eng::DateTime today = now.Date().AddSeconds(kUnlockHour * 3600.0);
    return now.Hour() < kUnlockHour ? today : today.AddDays(1);
}

std::optional<eng::DateTime> WhaitUntilBuy::LockEnd(int day, eng::DateTime now) {
    // A stored day has no year, so both are tried: day 1 seen on 31 December at 20:00 is long past
    // in this year but 13 hours ahead in the next.
    for (int year = now.Year(); year <= now.Year() + 1; ++year) {
        // Day 366 exists only in leap years; 0, the default for a missing value, fits no year and
        // ends in nullopt.
        if (day < 1 || day > (eng::DateTime::IsLeapYear(year) ? 366 : 365)) continue;
        const eng::DateTime end =
            eng::DateTime::FromParts(year, 1, 1, kUnlockHour, 0, 0, now.Kind()).AddDays(day - 1);
        const double ahead = end - now;
        if (ahead > 0.0 && ahead <= kLongestLock) return end;
    }
    return std::nullopt;
}

int WhaitUntilBuy::SecondsLeft() const {
    if (!lockEnd_) return 0;
    // Rounded up, so 0.2 seconds left still counts as 1 and zero is reached only once the end has
    // come.
    const double left = std::ceil(*lockEnd_ - Now(*this));
    return left > 0.0 ? static_cast<int>(left) : 0;
}

void WhaitUntilBuy::Awake() {
    InventorySaver& inv = InventorySaver::Store();
    count = inv.GetInt(SaveKey{Key("count")}, 0);
    const std::string dayKey = Key("Day");
    if (!inv.HasKey(SaveKey{dayKey})) {
        endEvent.Invoke();
        return;
    }
    const eng::DateTime now = Now(*this);
    lockEnd_ = LockEnd(inv.GetInt(SaveKey{dayKey}, 0), now);
    timeNow = SecondsOfYear(now);
    if (lockEnd_) {
        timeNeed = timeNow + SecondsLeft();
        startEvent.Invoke();
    } else {
        // The lock ran out while the game was closed.
        timeNeed = timeNow;
        EndLock();
    }
}

void WhaitUntilBuy::OnEnable() {
    if (lockEnd_) StartCountdown();
}

void WhaitUntilBuy::IncreaseCount() {
    if (lockEnd_) return; // a locked offer takes no purchases
    ++count;
    SaveCount();
    if (count >= canBuy) StartTimeCount();
}

void WhaitUntilBuy::StartTimeCount() {
    const eng::DateTime now = Now(*this);
    lockEnd_ = NextUnlock(now);
    InventorySaver::Store().SetInt(SaveKey{Key("Day")}, lockEnd_->DayOfYear());
    timeNow = SecondsOfYear(now);
    // Needs lockEnd_ set first, because SecondsLeft reads it.
    timeNeed = timeNow + SecondsLeft();
    startEvent.Invoke();
    StartCountdown();
}

void WhaitUntilBuy::StopDecreasing() {
    InventorySaver& inv = InventorySaver::Store();
    inv.SetInt(SaveKey{Key("Used")}, 1);
    inv.DeleteKey(SaveKey{Key("Day")});
    lockEnd_.reset();
    count = 0;
    SaveCount();
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    endEvent.Invoke();
}

// Unlike StopDecreasing, this also deletes the Used flag and stops no routine: it runs from Awake,
// or from the countdown as it ends.
void WhaitUntilBuy::EndLock() {
    InventorySaver& inv = InventorySaver::Store();
    inv.DeleteKey(SaveKey{Key("Day")});
    inv.DeleteKey(SaveKey{Key("Used")});
    lockEnd_.reset();
    count = 0;
    SaveCount();
    endEvent.Invoke();
}

void WhaitUntilBuy::StartCountdown() {
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Countdown());
}

eng::Routine WhaitUntilBuy::Countdown() {
    // The display ticks on game time; what it shows is always read from the wall clock, so a game
    // paused or sent to the background comes back showing the true time left.
    for (int t = SecondsLeft(); t > 0; t = SecondsLeft()) {
        if (timeText) timeText->text = TextToTime(t);
        timeNow = SecondsOfYear(Now(*this));
        co_await eng::Seconds(1.0f);
    }
    co_await eng::NextFrame();
    // Cleared before EndLock, so a listener of endEvent that starts a new lock does not make
    // StartCountdown stop the routine it is called from.
    routine_ = {};
    if (lockEnd_) EndLock();
}

void WhaitUntilBuy::SaveCount() {
    InventorySaver::Store().SetInt(SaveKey{Key("count")}, count);
}

void WhaitUntilBuy::OnDestroy() {
    SaveCount();
}

void WhaitUntilBuy::OnApplicationPause(bool paused) {
    if (paused) SaveCount();
}
