/*
 * Checks a manual clock that moves when told to and a system clock that follows the process time
 * zone. The zone test switches TZ through a scoped guard, then compares the clock's local time
 * with UTC read separately through libc, so the difference is the zone's offset. Wall time and
 * monotonic time are checked apart, because setting the first must leave the second alone.
 */
#include "platform/services/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

using eng::DateTime;

TEST(ManualClock, AdvanceMovesBothClocksAndSetLocalNowOnlyTheWallClock) {
    eng::ManualClock clock(DateTime::FromParts(2024, 12, 31, 23, 59, 30), 10.0);
    // 30 seconds are left in 2024, so 45.25 more carry the wall clock into 2025 while the
    // monotonic reading goes from 10.0 to 55.25.
    clock.Advance(45.25);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 55.25);
    EXPECT_EQ(clock.LocalNow().Year(), 2025);
    EXPECT_DOUBLE_EQ(clock.LocalNow() - DateTime::FromParts(2024, 12, 31, 23, 59, 30), 45.25);

    clock.SetLocalNow(DateTime::FromParts(2020, 1, 1));
    EXPECT_EQ(clock.LocalNow(), DateTime::FromParts(2020, 1, 1));
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 55.25);

    EXPECT_THROW(clock.Advance(-1.0), std::invalid_argument);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 55.25);
}

namespace {

// Runs the body with TZ set, restoring the previous zone afterwards.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string, because the setenv below may invalidate the storage getenv points
        // to.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

DateTime UtcNowFromLibc() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0. A leap second (60) is clamped, since FromParts
    // throws on it.
    return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

} // namespace

TEST(SystemClock, LocalNowFollowsTheMachineTimeZone) {
    eng::SystemClock clock;
    // POSIX zone strings give what is added to local time to reach UTC, so the sign is reversed:
    // "XYZ-3" is three hours ahead, "ABC+5:30" is 5.5 hours behind.
    for (auto [tz, offsetHours] : {std::pair{"UTC0", 0.0}, {"XYZ-3", 3.0}, {"ABC+5:30", -5.5}}) {
        ScopedTimeZone zone(tz);
        const DateTime local = clock.LocalNow();
        EXPECT_EQ(local.Kind(), eng::DateTimeKind::Local);
        EXPECT_NEAR(local - UtcNowFromLibc(), offsetHours * 3600.0, 2.0) << tz;
    }
}

TEST(SystemClock, MonotonicSecondsStartNearZeroAndDoNotGoBack) {
    eng::SystemClock clock;
    const double a = clock.MonotonicSeconds();
    const double b = clock.MonotonicSeconds();
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 5.0);
    EXPECT_GE(b, a);
}
