/*
 * Converts between a count of 100 ns ticks and calendar fields, a packed 64-bit form and two text
 * forms. Fields and parsed text pass the range check in TryFromParts, which gets a day number from
 * DaysFromCivil; the date getters go back through CivilFromDays. The constructor clamps, so ticks_
 * stays within 0..MaxTicks, and the truncating divisions and remainders in the getters depend on
 * its never being negative.
 */
#include "platform/services/DateTime.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace eng {
namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date (counting in 400-year eras).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day falls at the very end of a year and January
    // and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = y / 400; // y >= 0 here, since year >= 1
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May. For 0001-01-01 the month is 10 and doy is 306, which the final
    // subtraction brings to 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Day 0 of this count is 0000-03-01; 0001-01-01 is day 306.
    return era * 146097 + doe - 306;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil, valid for days >= 0. Day 0 gives z = 306, month index 10 and day 1,
// hence January, and the year goes from 0 to 1.
Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 doesn't run ahead. On the
    // last day of an era, 146096, this is 145999 / 365 = 399; without the last term it would be
    // 400, a year outside the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

std::int64_t Clamp(std::int64_t t) {
    return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t);
}

// The caller picks the order of a and b to match its pattern. The bounded fields give 19
// characters, well inside the buffer.
std::string Format(const char* pattern, int a, int b, int year, const DateTime& dt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, a, b, year, dt.Hour(), dt.Minute(), dt.Second());
    return buf;
}

// Reads 1..maxDigits (or exactly maxDigits when exact) decimal digits at pos.
bool ReadNumber(std::string_view s, std::size_t& pos, int maxDigits, bool exact, int& out) {
    int n = 0, value = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    // On failure out is untouched but pos may have moved, so a caller has to give up the whole
    // parse.
    if (n == 0 || (exact && n != maxDigits)) return false;
    // A further digit means the field is too long.
    if (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') return false;
    out = value;
    return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// Parses "<A><sep><B><sep><yyyy> HH:mm:ss"; A/B are day/month in the order the caller wants.
std::optional<DateTime> ParseGeneral(std::string_view s, char sep, bool monthFirst) {
    std::size_t p = 0;
    // Left unset: the chain below either fills all six or returns before they are read.
    int a, b, y, h, mi, sec;
    if (!ReadNumber(s, p, 2, false, a) || !Expect(s, p, sep) || !ReadNumber(s, p, 2, false, b) ||
        !Expect(s, p, sep) || !ReadNumber(s, p, 4, true, y) || !Expect(s, p, ' ') ||
        !ReadNumber(s, p, 2, false, h) || !Expect(s, p, ':') || !ReadNumber(s, p, 2, false, mi) ||
        !Expect(s, p, ':') || !ReadNumber(s, p, 2, false, sec) || p != s.size())
        return std::nullopt;
    // Ranges are checked only here, so 31/12/2024 is refused month first, while 31.12.2024 passes
    // day first.
    return monthFirst ? DateTime::TryFromParts(y, a, b, h, mi, sec)
                      : DateTime::TryFromParts(y, b, a, h, mi, sec);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Has to precede the table lookup, which would otherwise read outside the array.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // The 64-bit day number widens the sum; its largest value, 315537897599 seconds, still fits
    // after scaling to ticks.
    const std::int64_t secs = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(secs * TicksPerSecond, kind);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    auto dt = TryFromParts(year, month, day, hour, minute, second, kind);
    if (!dt) throw std::out_of_range("DateTime::FromParts: field out of range");
    return *dt;
}

// MaxTicks is below 2^62, so the ticks never reach the two kind bits.
std::uint64_t DateTime::ToBinary() const {
    return static_cast<std::uint64_t>(ticks_) | (static_cast<std::uint64_t>(kind_) << 62);
}

std::optional<DateTime> DateTime::FromBinary(std::uint64_t raw) {
    const auto ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
    // Tested before constructing, because the constructor would quietly clamp a bad value to
    // MaxTicks.
    if (ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, static_cast<DateTimeKind>(raw >> 62));
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / (3600 * TicksPerSecond) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    // One millisecond is 10,000 ticks.
    return static_cast<int>(ticks_ / 10'000 % 1000);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks_ / TicksPerDay;
    // Days since 1 January, plus one: 1 February is 31 days later and gives 32.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday; day 6 gives 0, Sunday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TicksPerDay, kind_);
}

double DateTime::TimeOfDaySeconds() const {
    return static_cast<double>(ticks_ % TicksPerDay) / static_cast<double>(TicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN fails both range comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(seconds)) return *this;
    const double delta = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Anything beyond the whole range saturates; this also keeps the conversion below defined.
    if (delta >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks, kind_);
    if (delta <= -static_cast<double>(MaxTicks)) return DateTime(0, kind_);
    return AddTicks(static_cast<std::int64_t>(delta));
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // |ticks_| <= MaxTicks < 2^62, so the sum cannot overflow when |ticks| <= MaxTicks.
    if (ticks > MaxTicks) return DateTime(MaxTicks, kind_);
    // Checked apart from the sum so the addition can't overflow; a sum that merely leaves the
    // range, such as one tick before MinValue, is clamped by the constructor.
    if (ticks < -MaxTicks) return DateTime(0, kind_);
    return DateTime(ticks_ + ticks, kind_);
}

std::string FormatInvariant(const DateTime& dt) {
    return Format("%02d/%02d/%04d %02d:%02d:%02d", dt.Month(), dt.Day(), dt.Year(), dt);
}

std::string FormatGerman(const DateTime& dt) {
    return Format("%02d.%02d.%04d %02d:%02d:%02d", dt.Day(), dt.Month(), dt.Year(), dt);
}

std::optional<DateTime> ParseInvariant(std::string_view text) {
    return ParseGeneral(text, '/', true);
}
// Day first: "3.4.2024 5:06:07" is 3 April.
std::optional<DateTime> ParseGerman(std::string_view text) {
    return ParseGeneral(text, '.', false);
}

} // namespace eng
