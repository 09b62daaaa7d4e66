/*
 * Checks how MoneySystem turns a decimal string into short display text. One test fixes the whole
 * output of ValueToUI; the other walks GetPref through the group counts 1 to 59 at each digit
 * length. Both feed strings, not numbers, so amounts of up to 400 digits can be tried.
 */
#include "core/MoneySystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Repeats 1 to 9, so the expected text shows which positions were kept: Digits(11) is
// "12345678912".
std::string Digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('1' + i % 9);
    return s;
}
std::string Pow10(int n) {
    return "1" + std::string(static_cast<std::size_t>(n), '0');
}

TEST(MoneySystem, ValueToUIShowsTheLeadingGroupTwoMoreDigitsAndTheSuffix) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5", "5"},
        {"123", "123"},
        {"999", "999"},
        {"1000", "1,00K"},
        {"1234", "1,23K"},
        {"1999", "1,99K"}, // dropped digits are not rounded
        {"12345", "12,34K"},
        {"123456", "123,45K"},
        {"999999", "999,99K"},
        {"1000000", "1,00M"},
        {"1234567", "1,23M"},
        {"1500 ", "1,50K"}, // one trailing blank is not a digit
        {"12 ", "12"},
        {Pow10(9), "1,00B"},
        {Pow10(12), "1,00T"},
        {Pow10(15), "1,00Kv"},
        {Pow10(18), "1,00aa"},
        {Pow10(95), "100,00zz"},
        {Pow10(96), "1,00ab"},
        {Digits(171), "123,45az"},
        {Digits(175), "1,23"}, // 59 groups: no suffix
        {"", ""},
        {"-1234", "-1,23K"}, // a minus sign counts as a digit position
        {"-123", "-,12K"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MoneySystem::ValueToUI(in), out) << "value \"" << in << "\"";
}

TEST(MoneySystem, GetPrefFollowsTheGroupCount) {
    // Suffix by number of three-digit groups, from 1 group on.
    const std::vector<std::string> suffix = {
        "",   "K",  "M",  "B",  "T",  "Kv", "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii",
        "jj", "kk", "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx",
        "yy", "zz", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an",
        "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az", "",   ""};
    ASSERT_EQ(suffix.size(), 59u);
    EXPECT_EQ(MoneySystem::GetPref(""), "");
    for (std::size_t g = 1; g <= suffix.size(); ++g) {
        // Group count g covers the lengths 3g - 2 to 3g; for g = 2 these are 4, 5 and 6, which
        // must all give "K".
        for (std::size_t len = 3 * g - 2; len <= 3 * g; ++len) {
            EXPECT_EQ(MoneySystem::GetPref(Digits(len)), suffix[g - 1]) << len << " digits";
            // At 3g digits a counted blank would open a new group: "123 " must not become "K".
            EXPECT_EQ(MoneySystem::GetPref(Digits(len) + " "), suffix[g - 1]) << len << " digits and a blank";
        }
    }
    // 400 digits make 134 groups, far past the table, and must yield no suffix.
    EXPECT_EQ(MoneySystem::GetPref(Digits(400)), "");
}

} // namespace
