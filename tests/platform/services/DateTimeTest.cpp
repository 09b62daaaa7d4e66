/*
 * Pins down the date type, which counts ticks of 100 nanoseconds from 0001-01-01 up to the end of
 * year 9999. Conversion between ticks and calendar fields is checked against fixed values and then
 * day by day over the full range. The remaining tests cover text in two cultures, arithmetic in
 * seconds, and the 64-bit binary form that stores a kind next to the ticks. Bad fields make
 * FromParts throw, while the parsers and FromBinary report bad input through an empty result.
 */
#include "platform/services/DateTime.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using eng::DateTime;
using eng::DateTimeKind;

namespace {

// One moment given both as calendar fields and as ticks, so a row can be checked in either
// direction. dayOfYear counts from 1: 29 February is 31 + 29 = 60.
struct KnownDate {
    int y, mo, d, h, mi, s;
    std::int64_t ticks;
    int dayOfYear;
};

// Tick counts the save format and the wider ecosystem agree on.
constexpr KnownDate kKnown[] = {
    {1, 1, 1, 0, 0, 0, 0, 1},
    {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 1},
    {2024, 2, 29, 23, 59, 59, 638'448'479'990'000'000, 60},
    {2023, 12, 31, 12, 0, 0, 638'396'208'000'000'000, 365},
    {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999, 365},
};

} // namespace

TEST(DateTime, KnownDatesMatchTickCountsBothWays) {
    for (const auto& k : kKnown) {
        SCOPED_TRACE(k.ticks);
        const DateTime dt = DateTime::FromParts(k.y, k.mo, k.d, k.h, k.mi, k.s);
        EXPECT_EQ(dt.Ticks(), k.ticks);
        // Built from the expected constant and not from dt, so a mistake in FromParts cannot hide
        // a matching one in the field getters.
        const DateTime back(k.ticks);
        EXPECT_EQ(back.Year(), k.y);
        EXPECT_EQ(back.Month(), k.mo);
        EXPECT_EQ(back.Day(), k.d);
        EXPECT_EQ(back.Hour(), k.h);
        EXPECT_EQ(back.Minute(), k.mi);
        EXPECT_EQ(back.Second(), k.s);
        EXPECT_EQ(back.DayOfYear(), k.dayOfYear);
    }
}

// Walks every day of years 1..9999 with an independent calendar counter.
TEST(DateTime, EveryDayOfTheWholeRangeConvertsBothWays) {
    int y = 1, m = 1, d = 1, doy = 1;
    // There is no end condition here; the break on 9999-12-31 ends the loop before the counter
    // would step into year 10000, which the type cannot hold.
    for (std::int64_t day = 0;; ++day) {
        // 13:00 is added so the date getters have to ignore a non-zero time of day. The FromParts
        // check below uses plain midnight.
        const DateTime dt(day * DateTime::TicksPerDay + 13 * 3600 * DateTime::TicksPerSecond);
        // ASSERT stops at the first wrong day; with EXPECT one early slip could be reported for
        // millions of later days.
        ASSERT_EQ(dt.Year(), y) << day;
        ASSERT_EQ(dt.Month(), m) << day;
        ASSERT_EQ(dt.Day(), d) << day;
        ASSERT_EQ(dt.DayOfYear(), doy) << day;
        // Day 0 gives 1, so Monday is 1 and Sunday is 0.
        ASSERT_EQ(dt.DayOfWeek(), (day + 1) % 7) << day; // 0001-01-01 was a Monday
        ASSERT_EQ(DateTime::FromParts(y, m, d).Ticks(), day * DateTime::TicksPerDay) << day;
        if (y == 9999 && m == 12 && d == 31) break;
        ++doy;
        // Month ends come from DaysInMonth, so that function has to agree with the tick conversion
        // for the walk to stay in step.
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
                doy = 1;
            }
        }
    }
}

// Covers each branch of the Gregorian rule: 2000 is divisible by 400, 1900 by 100 but not 400,
// 2024 by 4, and 2023 by none of them.
TEST(DateTime, LeapYearRules) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::FromParts(2024, 12, 31).DayOfYear(), 366);
}

// Each call breaks a single field. The day limit depends on month and year, so 29 February fails
// for 2023 and 31 fails for April, though both numbers are fine elsewhere. TryFromParts reports
// the same kind of error by its result instead of throwing.
TEST(DateTime, FromPartsRejectsOutOfRangeFields) {
    EXPECT_THROW(DateTime::FromParts(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_FALSE(DateTime::TryFromParts(2024, 13, 1, 0, 0, 0));
}

TEST(DateTime, FormatsBothCultures) {
    EXPECT_EQ(eng::FormatInvariant(DateTime::MinValue()), "01/01/0001 00:00:00");
    EXPECT_EQ(eng::FormatGerman(DateTime::MinValue()), "01.01.0001 00:00:00");
    // Single-digit fields show the zero padding, and day 7 against month 3 shows a swap of the two
    // between the cultures.
    const DateTime dt = DateTime::FromParts(2024, 3, 7, 9, 5, 3);
    EXPECT_EQ(eng::FormatInvariant(dt), "03/07/2024 09:05:03");
    EXPECT_EQ(eng::FormatGerman(dt), "07.03.2024 09:05:03");
    EXPECT_EQ(eng::FormatInvariant(DateTime::MaxValue()), "12/31/9999 23:59:59");
    // Sub-second ticks are not printed (and not rounded up).
    EXPECT_EQ(eng::FormatInvariant(DateTime(638'448'479'999'999'999)), "02/29/2024 23:59:59");
}

TEST(DateTime, ParsesWhatItFormats) {
    const DateTime dt = DateTime::FromParts(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(eng::ParseInvariant(eng::FormatInvariant(dt)), dt);
    EXPECT_EQ(eng::ParseGerman(eng::FormatGerman(dt)), dt);
    EXPECT_EQ(eng::ParseInvariant("01/01/0001 00:00:00"), DateTime::MinValue());
    // Short fields are accepted; the order of day and month follows the culture.
    EXPECT_EQ(eng::ParseInvariant("3/7/2024 9:05:03"), DateTime::FromParts(2024, 3, 7, 9, 5, 3));
    EXPECT_EQ(eng::ParseGerman("29.02.2024 00:00:00"), DateTime::FromParts(2024, 2, 29));
    // The text names no time zone, so the parsed date must not claim to be local or UTC.
    EXPECT_EQ(eng::ParseInvariant("02/29/2024 00:00:00")->Kind(), DateTimeKind::Unspecified);
}

// The parsers have to match the complete text: fixed separators, a four-digit year, at most two
// digits in the other fields, and nothing before or after. Numbers that read well but form no real
// date are rejected too.
TEST(DateTime, ParsersRejectMalformedText) {
    const char* badInvariant[] = {
        "",
        "13/01/2024 00:00:00",  // month
        "00/10/2024 00:00:00",  // month zero
        "02/30/2024 00:00:00",  // day past month end
        "02/29/2023 00:00:00",  // not a leap year
        "01/01/0000 00:00:00",  // year zero
        "01/01/24 00:00:00",    // short year
        "01/01/20245 00:00:00", // long year
        "001/01/2024 00:00:00", // long month
        "01/01/2024 24:00:00",  // hour
        "01/01/2024 00:60:00",  // minute
        "01/01/2024 00:00:60",  // second
        "01/01/2024 00:00:00x", // trailing junk
        "01/01/2024 00:00:00 ", // trailing space
        " 01/01/2024 00:00:00", // leading space
        "01/01/2024 00:00",     // missing seconds
        "01/01/2024",           // no time
        "01.01.2024 00:00:00",  // other culture's separator
        "29/02/2024 00:00:00",  // day-first in the invariant form
        "-1/01/2024 00:00:00",
    };
    for (const char* s : badInvariant)
        EXPECT_FALSE(eng::ParseInvariant(s)) << s;
    const char* badGerman[] = {"31.04.2024 00:00:00", "01.13.2024 00:00:00", "01/01/2024 00:00:00",
                               "01.01.2024 00:00:00.5"};
    for (const char* s : badGerman)
        EXPECT_FALSE(eng::ParseGerman(s)) << s;
}

TEST(DateTime, ArithmeticInSecondsSaturatesAtTheEnds) {
    const DateTime a = DateTime::FromParts(2024, 2, 28, 23, 0, 0);
    // 7200.5 seconds are two hours and a half second, so 23:00 on 28 February becomes 01:00:00.5
    // on the leap day.
    const DateTime b = a.AddSeconds(7200.5);
    EXPECT_EQ(b.Month(), 2);
    EXPECT_EQ(b.Day(), 29);
    EXPECT_EQ(b.Hour(), 1);
    EXPECT_EQ(b.Millisecond(), 500);
    // Subtracting dates gives signed seconds, with the fraction kept.
    EXPECT_DOUBLE_EQ(b - a, 7200.5);
    EXPECT_DOUBLE_EQ(a - b, -7200.5);
    EXPECT_EQ(a.AddDays(-1).Day(), 27);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // 1e30 seconds is far more ticks than a 64-bit integer holds. The limit has to be applied
    // while the value is still floating point, because casting it first would be undefined
    // behaviour.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e30), DateTime::MaxValue());
    EXPECT_EQ(a.AddSeconds(-1e30), DateTime::MinValue());
    EXPECT_LT(a, b);
    // Date() drops the time of day, so 01:00:00.5 becomes midnight of the same day.
    EXPECT_EQ(b.Date(), DateTime::FromParts(2024, 2, 29));
    // Kind does not take part in comparisons, as with the stored dates.
    EXPECT_EQ(DateTime(5, DateTimeKind::Local), DateTime(5, DateTimeKind::Utc));
}

// The top two bits hold the kind and the lower 62 the ticks. In 0x88dc398289c9bfff the top bits
// are binary 10, which is Local, and the rest is 0x08dc398289c9bfff, the tick count expected
// below.
TEST(DateTime, BinaryFormCarriesKindAndRejectsTicksPastTheEnd) {
    // Local 2024-02-29T23:59:59.9999999 as written in a save file.
    const auto dt = DateTime::FromBinary(0x88dc398289c9bfffULL);
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->Ticks(), 638'448'479'999'999'999);
    EXPECT_EQ(dt->Kind(), DateTimeKind::Local);
    EXPECT_EQ(dt->ToBinary(), 0x88dc398289c9bfffULL);
    // Kind 3 has to survive the round trip as its own value; folding it into Local would change
    // the bits written back.
    const auto ambiguous = DateTime::FromBinary((3ULL << 62) | 12345);
    ASSERT_TRUE(ambiguous);
    EXPECT_EQ(ambiguous->Kind(), DateTimeKind::LocalAmbiguous);
    EXPECT_EQ(ambiguous->ToBinary(), (3ULL << 62) | 12345);
    // MaxTicks itself is still valid and the next value is not. The 62-bit field can hold about
    // 4.6e18, more than the largest tick count of about 3.2e18, so a range check is needed after
    // the kind is masked off.
    EXPECT_TRUE(DateTime::FromBinary(static_cast<std::uint64_t>(DateTime::MaxTicks)));
    EXPECT_FALSE(DateTime::FromBinary(static_cast<std::uint64_t>(DateTime::MaxTicks) + 1));
    EXPECT_FALSE(DateTime::FromBinary((1ULL << 62) - 1));
}
