#pragma once
// A purchase counter on a shop offer: `canBuy` purchases, then the offer locks until the next 09:00
// local time (today's when the lock starts before 09:00, otherwise tomorrow's) and shows a countdown.
// The lock is a wall-clock moment, so time spent with the game closed counts, and a lock that ran out
// while the game was closed shows the offer open again when the counter is created.
//
// Stored under `name` + "count" (purchases since the last lock ended), `name` + "Day" (the day of the
// year on whose 09:00 the lock ends; present only while locked) and `name` + "Used" (the lock was lifted
// by an ad since the last lock ran out).

#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/services/DateTime.hpp"
#include "platform/ui/Text.hpp"

#include <optional>
#include <string>

class WhaitUntilBuy : public eng::Component {
  public:
    static constexpr int kUnlockHour = 9;
    // How far ahead a stored lock's end may lie: one day, plus the widest gap between two time zones,
    // so a flight west keeps the lock while a clock set back by days (or a lock from another year)
    // does not stretch it into weeks.
    static constexpr double kLongestLock = 86400.0 + 26.0 * 3600.0;

    // Scene configuration.
    std::string name;         // prefix of the three keys
    int canBuy = 1;           // purchases allowed before the lock
    eng::Callback startEvent; // the lock started: show the countdown, close the offer
    eng::Callback endEvent;   // the lock ended (or there was none): the offer is open
    eng::Ref<eng::Text> timeText;

    // Working state.
    int count = 0;    // purchases made since the last lock ended
    int timeNow = 0;  // seconds since the start of the year, local time
    int timeNeed = 0; // the lock's end on the same scale (past the year's end for a lock into January)

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // One purchase; the `canBuy`-th starts the lock.
    void IncreaseCount();
    void StartTimeCount();
    // Lifts the lock (the ad unlock).
    void StopDecreasing();

    bool locked() const { return lockEnd_.has_value(); }
    // Seconds left of the lock, 0 when open.
    int SecondsLeft() const;

    // "HH MM SS"; hours take two digits at least: 3725 -> "01 02 05", 36000 -> "10 00 00".
    static std::string TextToTime(int seconds);
    // The next 09:00 after `now`: today's before 09:00, otherwise tomorrow's.
    static eng::DateTime NextUnlock(eng::DateTime now);
    // When a lock stored as day-of-year `day` ends, seen at `now`: the 09:00 of that day in this year
    // or the next that lies ahead of now by at most kLongestLock; nullopt when the lock is over.
    static std::optional<eng::DateTime> LockEnd(int day, eng::DateTime now);
    static int SecondsOfYear(eng::DateTime t);

  private:
    eng::Routine Countdown();
    void StartCountdown();
    void EndLock();
    void SaveCount();
    std::string Key(const char* suffix) const { return name + suffix; }

    std::optional<eng::DateTime> lockEnd_;
    eng::RoutineHandle routine_;
};
