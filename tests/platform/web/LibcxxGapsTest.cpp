// The browser build's float text stands in for the standard library's std::to_chars / std::from_chars,
// which its libc++ lacks. Saves written in the browser must read natively and the other way round, byte
// for byte: so the stand-ins are held against the native library here.
#include "platform/web/compat/LibcxxGaps.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference text. to_chars without a precision gives the fewest digits that still read back to
// the same float, and it writes no terminator, so the string is cut at r.ptr.
std::string NativeShortest(float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    return std::string(buf, r.ptr);
}

// Same shape as NativeShortest, so the two strings compare directly. The error code is checked
// here with EXPECT, which records a failure in whichever test called and still returns the text.
std::string GapShortest(float f) {
    char buf[64];
    auto r = tapforge_gaps::ShortestScientific(buf, buf + sizeof buf, f);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

TEST(LibcxxGaps, FloatsAreWrittenWithTheSameShortestDigitsAsTheNativeLibrary) {
    // Values where shortest-digit code tends to slip: the ends of the range, subnormals such as
    // -7.0e-39f, and 16777217.0f, which a float's 24-bit significand cannot hold and which becomes
    // 16777216.
    const float edges[] = {std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           0.1f,
                           0.3f,
                           1.0f / 3.0f,
                           1e-10f,
                           123456789.0f,
                           16777217.0f,
                           2.5f,
                           -7.0e-39f,
                           9.999999e9f,
                           1.0e10f};
    for (float f : edges)
        EXPECT_EQ(GapShortest(f), NativeShortest(f)) << std::bit_cast<std::uint32_t>(f);
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random values: this spreads the samples over both signs and the whole
        // exponent range, subnormals included.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(GapShortest(f), NativeShortest(f)) << std::bit_cast<std::uint32_t>(f);
        ++checked;
    }
    // One bit pattern in 256 is an infinity or a NaN, so about 780 of the 200000 are skipped. The
    // floor catches a loop that skips far more and so proves little.
    EXPECT_GT(checked, 190000);
}

TEST(LibcxxGaps, TooSmallABufferIsReportedNotOverrun) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    // The end passed in is one short of the array, which leaves buf[3] as a guard byte.
    auto r = tapforge_gaps::ShortestScientific(buf, buf + 3, 0.123f); // "1.23e-01" needs 8
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(buf[3], 'x');
}

TEST(LibcxxGaps, FloatTextIsReadLikeTheNativeLibrary) {
    // Where reading stops, the error and the value, for well-formed, odd and out-of-range text.
    const char* texts[] = {"1.5",
                           "-0.25",
                           "3e2",
                           "1E-3",
                           "1e",
                           "1e+",
                           ".5",
                           "5.",
                           "-",
                           "+1",
                           "0x10",
                           "inf",
                           "-Infinity",
                           "nan",
                           "nan(1a)",
                           "1e40",
                           "-1e40",
                           "1e-50",
                           "1e-45",
                           " 1",
                           "1.5junk",
                           "",
                           "0",
                           "-0",
                           "0e99999",
                           "000123.4500",
                           "3.4028235e38",
                           "3.4028236e38",
                           "1.17549435e-38"};
    for (const char* t : texts) {
        const std::string s(t);
        float native = 42.0f, gap = 42.0f;
        const auto n = std::from_chars(s.data(), s.data() + s.size(), native);
        const auto g = tapforge_gaps::ParseGeneral(s.data(), s.data() + s.size(), gap);
        EXPECT_EQ(g.ec, n.ec) << '"' << s << '"';
        EXPECT_EQ(g.ptr - s.data(), n.ptr - s.data()) << '"' << s << '"';
        // A NaN equals nothing, so there only its kind is compared. Otherwise the bits are
        // compared, which tells "-0" from "0" where == would not.
        if (std::isnan(native))
            EXPECT_TRUE(std::isnan(gap)) << '"' << s << '"';
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(gap), std::bit_cast<std::uint32_t>(native))
                << '"' << s << '"';
    }
}

TEST(LibcxxGaps, EveryWrittenFloatReadsBackToItself) {
    std::mt19937 rng(11);
    for (int i = 0; i < 50000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(f)) continue;
        const std::string text = GapShortest(f);
        float back = 0.0f;
        const auto r = tapforge_gaps::ParseGeneral(text.data(), text.data() + text.size(), back);
        // Subnormal floats come up in this loop as well, so the reader must accept their text
        // without calling it out of range.
        ASSERT_EQ(r.ec, std::errc{}) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
}

} // namespace
