/*
 * Checks BigAmount from text in to text out: parsing, printing, exact arithmetic, division,
 * comparison and the two conversions to float. Values past 64 bits are built as decimal strings by
 * Pow10 and turned into amounts by Big, and many results are compared through ToString, so a
 * mistake in printing would show up in the arithmetic tests as well. The tests share no state and
 * can run in any order.
 */
#include "core/BigAmount.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

std::string Pow10(int n) {
    return "1" + std::string(static_cast<std::size_t>(n), '0');
}
// A text that does not parse is recorded as a failure and replaced by a default amount, so the
// empty optional is not dereferenced and the test runs on to its other checks.
BigAmount Big(const std::string& text) {
    auto v = BigAmount::TryParse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : BigAmount();
}

struct ParseCase {
    const char* text;
    bool ok;
    const char* printed; // ToString of the result (0 when it does not parse)
};

TEST(BigAmount, ParseAcceptsOnlyDecimalDigitsWithOptionalSignAndSurroundingBlanks) {
    const ParseCase cases[] = {
        {"0", true, "0"},
        {"123", true, "123"},
        {"0123", true, "123"}, // leading zero is still decimal
        {"+5", true, "5"},
        {"-42", true, "-42"},
        {"-0", true, "0"},
        {"  7 \r\n", true, "7"},
        {"\t1500 ", true, "1500"},
        {"9223372036854775807", true, "9223372036854775807"},
        {"9223372036854775808", true, "9223372036854775808"},
        {"-9223372036854775809", true, "-9223372036854775809"},
        {"000000000000000000000000000001", true, "1"},
        {"123456789012345678901234567890", true, "123456789012345678901234567890"},
        {"", false, "0"},
        {"   ", false, "0"},
        {"+", false, "0"},
        {"-", false, "0"},
        {"1 2", false, "0"},
        {"123456789012345678901 234567890", false,
         "0"}, // long text: the library's own parser would skip the blank
        {"12a", false, "0"},
        {"1a", false, "0"},
        {"abc", false, "0"},
        {"0x10", false, "0"},
        {"1e5", false, "0"},
        {"1.0", false, "0"},
        {"--1", false, "0"},
        {"+-1", false, "0"},
        {"- 1", false, "0"},
        {"1-", false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // Parse gives zero for bad text, so "0" and "" both print 0; has_value() on the TryParse
        // result is what tells the two apart.
        EXPECT_EQ(BigAmount::TryParse(c.text).has_value(), c.ok);
        EXPECT_EQ(BigAmount::Parse(c.text).ToString(), c.printed);
    }
}

TEST(BigAmount, PrintsAndReparsesLargeAmountsExactly) {
    for (const std::string& text :
         {Pow10(99), "-" + Pow10(300), std::string("98765432109876543210987654321")}) {
        EXPECT_EQ(Big(text).ToString(), text);
        EXPECT_EQ(Big(Big(text).ToString()), Big(text));
    }
    EXPECT_EQ(BigAmount(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
}

TEST(BigAmount, ArithmeticIsExactBeyondSixtyFourBits) {
    const BigAmount max64(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((max64 + 1).ToString(), "9223372036854775808");
    EXPECT_EQ((max64 * max64).ToString(), "85070591730234615847396907784232501249");
    EXPECT_EQ((Big(Pow10(20)) * Big(Pow10(20))).ToString(), Pow10(40));
    EXPECT_EQ((Big(Pow10(40)) - 1).ToString(), std::string(40, '9'));
    // 10^30 - 5 is 29 nines followed by a 5; with the plain integer on the left the result must
    // still come out negative.
    EXPECT_EQ((5 - Big(Pow10(30))).ToString(), "-" + std::string(29, '9') + "5");
    BigAmount a = 10;
    a += Big(Pow10(25));
    a *= 3;
    a -= 30;
    EXPECT_EQ(a.ToString(), "3" + std::string(25, '0'));
}

TEST(BigAmount, PercentagesDependOnTheOrderOfMultiplyAndDivide) {
    const BigAmount damage = 199;
    // 199 * 50 = 9950, cut to 99; 199 / 100 is cut to 1 first, giving 50. Reordering such a
    // formula changes the result, here a loss of 50 instead of 99.
    EXPECT_EQ(damage * 50 / 100, 99);           // product first
    EXPECT_EQ(damage / 100 * 50, 50);           // division first
    EXPECT_EQ(damage - damage / 100 * 50, 149); // a death penalty of 50 %
}

struct DivCase {
    std::string a, b, quotient, remainder;
};

// The remainder takes the sign of the dividend, which keeps a = quotient * b + remainder: -199 =
// -1 * 100 - 99, and 199 = -1 * -100 + 99.
TEST(BigAmount, DivisionTruncatesTowardZero) {
    const std::string big = std::string(40, '9'); // 10^40 - 1
    const DivCase cases[] = {
        {"199", "100", "1", "99"},
        {"-199", "100", "-1", "-99"},
        {"199", "-100", "-1", "99"},
        {"-199", "-100", "1", "-99"},
        {"-1", "3", "0", "-1"},
        {big, "100000000000000000000", "99999999999999999999", "99999999999999999999"},
        {"-" + big, "100000000000000000000", "-99999999999999999999", "-99999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ((Big(c.a) / Big(c.b)).ToString(), c.quotient);
        EXPECT_EQ((Big(c.a) % Big(c.b)).ToString(), c.remainder);
        // The plain-integer overloads are checked as well, but only for divisors that fit a long.
        // 100, -100 and 3 do; 10^20 is past 2^63, so get_si() could not return it whole.
        if (BigAmount::TryParse(c.b)->mpz().fits_slong_p()) {
            const std::int64_t b = BigAmount::TryParse(c.b)->mpz().get_si();
            EXPECT_EQ((Big(c.a) / b).ToString(), c.quotient);
            EXPECT_EQ((Big(c.a) % b).ToString(), c.remainder);
        }
    }
}

TEST(BigAmount, DivisionByZeroGivesZeroInsteadOfStopping) {
    const BigAmount a = Big(Pow10(50));
    // Quotient and remainder are both zero here, so a = quotient * b + remainder does not hold for
    // a zero divisor.
    EXPECT_EQ(a / BigAmount(0), 0);
    EXPECT_EQ(a % BigAmount(0), 0);
    EXPECT_EQ(a / 0, 0);
    EXPECT_EQ(-a % 0, 0);
    EXPECT_EQ(7 / BigAmount(), 0);
}

TEST(BigAmount, ComparesWithAmountsAndPlainIntegers) {
    const BigAmount huge = Big(Pow10(30));
    const BigAmount max64(std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(huge, std::numeric_limits<std::int64_t>::max());
    EXPECT_LT(-huge, std::numeric_limits<std::int64_t>::min());
    EXPECT_LT(max64, max64 + 1);
    EXPECT_LE(max64, std::numeric_limits<std::int64_t>::max());
    EXPECT_GE(BigAmount(-3), -3);
    EXPECT_NE(BigAmount(-3), 3);
    EXPECT_EQ(Big("0123"), 123);
    EXPECT_TRUE(0 < huge);
    EXPECT_TRUE(Big(Pow10(30)) == huge);
    EXPECT_FALSE(huge < huge);
}

TEST(BigAmount, ToFloatRoundsToTheNearestSingle) {
    const auto two = [](int e) { return std::ldexp(1.0f, e); };
    BigAmount p24 = 1 << 24;
    // A float has 24 significant bits, so just above 2^24 the spacing is 2. 2^24 + 1 lies midway
    // between 2^24 and 2^24 + 2, and 2^24 + 3 midway between + 2 and + 4; the neighbour with the
    // even last bit wins.
    EXPECT_EQ((p24 + 1).ToFloat(), two(24));        // tie goes to even
    EXPECT_EQ((p24 + 3).ToFloat(), two(24) + 4.0f); // tie goes to even (upwards)
    BigAmount p100 = 1;
    for (int i = 0; i < 100; ++i)
        p100 *= 2;
    BigAmount halfUlp = 1;
    for (int i = 0; i < 76; ++i)
        halfUlp *= 2;                                // half the spacing of floats near 2^100
    EXPECT_EQ((p100 + halfUlp).ToFloat(), two(100)); // exact tie: even
    // The extra 1 lies far below the rounding position 2^76; a conversion that dropped low bits
    // before rounding would see a tie and return 2^100.
    EXPECT_EQ((p100 + halfUlp + 1).ToFloat(), std::nextafter(two(100), INFINITY)); // just past the tie
    EXPECT_EQ((-(p100 + halfUlp + 1)).ToFloat(), -std::nextafter(two(100), INFINITY));
    EXPECT_EQ(BigAmount(123456).ToFloat(), 123456.0f);
    EXPECT_EQ(BigAmount().ToFloat(), 0.0f);
    EXPECT_TRUE(std::isinf(Big(Pow10(39)).ToFloat()));
}

TEST(BigAmount, FractionWorksFarBeyondTheFloatRange) {
    EXPECT_FLOAT_EQ(BigAmount::Fraction(1, 2), 0.5f);
    // substr(1) drops the leading 1 and leaves 200 zeros, so this is 3 * 10^200 over 4 * 10^200.
    // Converted to float one by one, both would be infinite and their ratio not a number.
    EXPECT_FLOAT_EQ(BigAmount::Fraction(Big("3" + Pow10(200).substr(1)), Big("4" + Pow10(200).substr(1))),
                    0.75f);
    EXPECT_FLOAT_EQ(BigAmount::Fraction(Big(Pow10(120)), Big("3" + Pow10(120).substr(1))), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(BigAmount::Fraction(3, 2), 1.5f);
    EXPECT_FLOAT_EQ(BigAmount::Fraction(-1, 4), -0.25f);
    // A zero denominator gives 0. Below, 10^-100 is smaller than the smallest positive float and
    // rounds to 0.
    EXPECT_EQ(BigAmount::Fraction(Big(Pow10(60)), 0), 0.0f);
    EXPECT_EQ(BigAmount::Fraction(1, Big(Pow10(100))), 0.0f);
}

} // namespace
