#pragma once
// The clocks the game reads: a monotonic one for frame timing and the local wall clock for
// everything that must keep running while the app is closed.
#include "platform/services/DateTime.hpp"

#include <chrono>

namespace eng {

class IClock {
  public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary start; never goes backwards.
    virtual double MonotonicSeconds() const = 0;
    // The local wall-clock time (kind Local).
    virtual DateTime LocalNow() const = 0;
};

// The machine's clocks; LocalNow follows the machine's time zone.
class SystemClock final : public IClock {
  public:
    SystemClock();
    double MonotonicSeconds() const override;
    DateTime LocalNow() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that only moves when told to, for tests and the headless runner.
class ManualClock final : public IClock {
  public:
    explicit ManualClock(DateTime localNow = DateTime::FromParts(2024, 1, 1, 12, 0, 0, DateTimeKind::Local),
                         double monotonicSeconds = 0.0);

    double MonotonicSeconds() const override { return monotonic_; }
    DateTime LocalNow() const override { return local_; }

    // Moves both clocks forward. Throws std::invalid_argument for a negative or non-finite step.
    void Advance(double seconds);
    // Sets the wall clock only (it may jump either way, as a user changing the device time would).
    void SetLocalNow(DateTime dt) { local_ = dt; }

  private:
    DateTime local_;
    double monotonic_;
};

} // namespace eng
