#pragma once
// Wall-clock date and time as 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// the representation the save record stores, plus the two text forms the game writes.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Stored in the top two bits of a serialized date. LocalAmbiguous marks a local time inside the
// repeated autumn hour; it behaves as Local but is kept so a loaded date writes back unchanged.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguous = 3 };

class DateTime {
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // Throws std::out_of_range for a field outside its range (year 1..9999, month 1..12, day
    // within the month, hour 0..23, minute and second 0..59).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute,
                                                int second, DateTimeKind kind = DateTimeKind::Unspecified);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month); // 0 for a month outside 1..12

    // The 64-bit serialized form: ticks in bits 0-61, kind in bits 62-63. FromBinary rejects
    // ticks beyond MaxTicks.
    std::uint64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(std::uint64_t raw);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const; // 1..366
    int DayOfWeek() const; // 0 Sunday .. 6 Saturday
    DateTime Date() const; // midnight of the same day, same kind
    double TimeOfDaySeconds() const;

    // Results outside the representable range saturate at MinValue/MaxValue.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    DateTime AddTicks(std::int64_t ticks) const;

    // Difference in seconds; the kind is ignored, as in comparisons.
    friend double operator-(const DateTime& a, const DateTime& b) {
        return static_cast<double>(a.ticks_ - b.ticks_) / static_cast<double>(TicksPerSecond);
    }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// "MM/dd/yyyy HH:mm:ss", the invariant culture's general format.
std::string FormatInvariant(const DateTime& dt);
// "dd.MM.yyyy HH:mm:ss", the German (Germany) culture's general format.
std::string FormatGerman(const DateTime& dt);

// Strict parsers for the forms above. Month, day, hour, minute and second take one or two
// digits, the year exactly four; out-of-range fields, missing parts and trailing text are
// rejected. The result has kind Unspecified.
std::optional<DateTime> ParseInvariant(std::string_view text);
std::optional<DateTime> ParseGerman(std::string_view text);

} // namespace eng
