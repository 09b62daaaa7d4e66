/*
 * Checks the Base64 encoder and decoder against fixed pairs, then against malformed text, then
 * against each other over binary data. The decoder returns a result that holds either bytes or an
 * error message, and the refusal cases match a fragment of that message, so its wording is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include "platform/serial/Base64.hpp"

namespace {

std::vector<std::uint8_t> B(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardExamples) {
    // For "f", 0x66 splits into 011001 and 10 padded to 100000, giving 25 and 32, or "Zg". The
    // last row reaches the '/' character.
    const std::pair<const char*, const char*> table[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xff\xfe\xfd", "//79"}};
    for (auto [plain, text] : table) {
        EXPECT_EQ(eng::Base64Encode(B(plain)), text);
        auto back = eng::Base64Decode(text);
        ASSERT_TRUE(back.ok()) << text << ": " << back.error();
        EXPECT_EQ(*back, B(plain));
    }
}

TEST(Base64, StrictDecoderRefusesAnythingElse) {
    // Length is judged first: "Zm9v\n" has five bytes and reports the length, while "Zm 9" has
    // four and reports the space. In "Zh==", 'h' is 100001, whose low four bits belong to no byte
    // and must be zero.
    const std::pair<const char*, const char*> table[] = {
        {"Zm9", "multiple of 4"}, {"Zm9vY", "multiple of 4"},
        {"Zm 9", "byte 0x20"},    {"Zm9v\n", "multiple of 4"},
        {"Zm\n9", "byte 0x0a"},   {"Zm-v", "'-'"},
        {"Zm_v", "'_'"},          {"Z===", "'='"},
        {"=m9v", "'='"},          {"Zm=v", "'='"},
        {"Zh==", "not zero"},     {"Zm9=", "not zero"},
        {"Zm9vZm9v====", "'='"},  {"Zm9v\xc3\xa9\xc3\xa9", "byte 0xc3"},
    };
    for (auto [text, why] : table) {
        auto r = eng::Base64Decode(text);
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_NE(r.error().find(why), std::string::npos) << text << ": " << r.error();
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // 256, 255 and 254 leave remainders 1, 0 and 2 modulo 3, so the text ends in two, no and one
    // '='.
    for (std::size_t n : {256u, 255u, 254u}) {
        std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<long>(n));
        auto back = eng::Base64Decode(eng::Base64Encode(part));
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, part);
    }
}

} // namespace
