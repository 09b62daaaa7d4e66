/*
 * SystemClock measures elapsed time from a steady-clock point taken at construction and reads the
 * wall clock separately, so changing the device time shifts only LocalNow. ManualClock holds both
 * values itself, and Advance moves them together.
 */
#include "platform/services/Clock.hpp"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace eng {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

DateTime SystemClock::LocalNow() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // A leap second (tm_sec 60) is folded into the following second's slot.
    const int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    const DateTime whole = DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                               tm.tm_min, sec, DateTimeKind::Local);
    // Ticks are 100 ns, so 123456789 ns adds 1234567 ticks.
    return whole.AddTicks(ts.tv_nsec / 100);
}

ManualClock::ManualClock(DateTime localNow, double monotonicSeconds)
    : local_(localNow), monotonic_(monotonicSeconds) {}

void ManualClock::Advance(double seconds) {
    // NaN fails the negated comparison, infinity the second test; both are refused before either
    // clock moves.
    if (!(seconds >= 0.0) || !std::isfinite(seconds))
        throw std::invalid_argument("ManualClock::Advance: step must be finite and not negative");
    monotonic_ += seconds;
    local_ = local_.AddSeconds(seconds);
}

} // namespace eng
