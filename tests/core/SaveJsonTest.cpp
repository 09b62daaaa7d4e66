// Canonical JSON of the save record: exact float text both ways, code-point key order, and strict
// input checks whose messages name the offending member.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "platform/serial/FloatText.hpp"
#include "tests/core/SaveCodecTestUtil.hpp"

namespace {

// Tests the text side of the codec: number formatting and parsing first, then whole records and
// logs. FormatFloat and ParseFloatExact are checked alone with tables, after which SaveToJson,
// SaveFromJson and their log counterparts are run on small literals, a large stored record and
// broken input. Floats are compared through Bits where needed, since == treats -0 and 0 as equal
// and a NaN as unequal to itself. Refused input is checked by a fragment of its message, so the
// rest of the wording may change.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(SaveJson, FloatsPrintAsTheShortestExactTextInEcmaScriptLayout) {
    // Plain digits are used from 0.000001 up to below 1e21, and an exponent outside that range.
    // Digits stop as soon as the text identifies one float, so a third ends at 0.33333334. Unlike
    // ECMAScript's own conversion, negative zero keeps its sign.
    const std::pair<float, const char*> table[] = {{0.8f, "0.8"},
                                                   {-1.0f, "-1"},
                                                   {1e-7f, "1e-7"},
                                                   {180.0f, "180"},
                                                   {1.0f / 3.0f, "0.33333334"},
                                                   {3.40282347e38f, "3.4028235e+38"},
                                                   {0.00001f, "0.00001"},
                                                   {0.000001f, "0.000001"},
                                                   {1e21f, "1e+21"},
                                                   {1e20f, "100000000000000000000"},
                                                   {-0.0f, "-0"},
                                                   {0.0f, "0"},
                                                   {1e-45f, "1e-45"},
                                                   {123.456f, "123.456"},
                                                   {16777216.0f, "16777216"},
                                                   {INFINITY, "Infinity"},
                                                   {-INFINITY, "-Infinity"},
                                                   {NAN, "NaN"}};
    for (auto [f, text] : table)
        EXPECT_EQ(eng::FormatFloat(f), text);
}

TEST(SaveJson, NumbersReadAsCorrectlyRoundedFloats) {
    // Above 2^24 floats are 2 apart, so 16777217 lies midway between two of them and goes to the
    // one with the even mantissa. Going through double would turn the text just above a tie into
    // the tie itself and round it down to 1. In the last row the digits alone are too small for a
    // float, but the exponent brings the value to 1e-57 * 1e60 = 1000, so underflow may be judged
    // only on the whole number.
    const std::pair<const char*, float> table[] = {
        {"0.8", 0.8f},
        {"16777217", 16777216.0f},                                   // tie: to even
        {"16777219", 16777220.0f},                                   // tie: to even (upwards)
        {"1.0000000596046447753906251", std::nextafter(1.0f, 2.0f)}, // just above a tie: no double rounding
        {"1.000000059604644775390625", 1.0f},                        // the exact tie
        {"3.4028235e38", 3.40282347e38f},
        {"3.40282356e38", 3.40282347e38f}, // below the halfway point to 2^128
        {"1e-45", 1e-45f},
        {"1e-50", 0.0f},
        {"-1e-50", -0.0f},
        {"-0", -0.0f},
        {"0.000000000000000000000000000000000000000000000000000000001e60", 1000.0f},
    };
    for (auto [text, want] : table) {
        auto f = eng::ParseFloatExact(text);
        ASSERT_TRUE(f.has_value()) << text;
        // Bits, not values, so that "-0" and "-1e-50" must come back with their sign.
        EXPECT_EQ(Bits(*f), Bits(want)) << text;
    }
    // Too large a number is refused, not turned into infinity, whereas one too small becomes zero.
    // 3.4028236e38 is just past the halfway point, while 3.40282356e38 in the table above is just
    // short of it.
    for (const char* beyond : {"3.4028236e38", "1e39", "-1e39", "1e400"})
        EXPECT_FALSE(eng::ParseFloatExact(beyond)) << beyond;
}

TEST(SaveJson, CanonicalOutputSortsKeysByCodePointAndEscapesOnlyWhatItMust) {
    // Not made with New, so the lists print as [] and the expected text stays short.
    SaveData s;
    // Added out of order on purpose. By code point the empty key comes first, then Z (5A), a (61),
    // ab, é (E9) and я (44F); a language-aware sort would place é and Z elsewhere.
    for (const char* k : {"я", "é", "a", "Z", "ab", ""})
        s.keyInt.Add(k, 1);
    // The length 9 is seven single bytes plus the two UTF-8 bytes of ж, and must be changed along
    // with the text.
    s.keyString.Add("k", std::string("\"\\/\x01\t\n\x7f"
                                     "ж",
                                     9));
    s.keyFloat.Add("nan", std::bit_cast<float>(0xFFC00000u));
    s.keyFloat.Add("inf", -INFINITY);
    EXPECT_EQ(SaveToJson(s), "{\"savedItems\":[],\"cachedItems\":[],\"savedCount\":[],"
                             "\"keyString\":{\"k\":\"\\\"\\\\/\\u0001\\t\\n\x7f"
                             "ж\"},"
                             "\"keyInt\":{\"\":1,\"Z\":1,\"a\":1,\"ab\":1,\"é\":1,\"я\":1},"
                             "\"keyFloat\":{\"inf\":\"-Infinity\",\"nan\":\"NaN\"},\"keyBool\":{}}\n");
    auto back = SaveFromJson(SaveToJson(s));
    ASSERT_TRUE(back.ok()) << back.error();
    // JSON holds just the word NaN, so the reader has to pick the bit pattern; another one would
    // change the bytes of a later EncodeSave.
    EXPECT_EQ(Bits(*back->keyFloat.TryGetValue("nan")), 0xFFC00000u); // the runtime's NaN
    EXPECT_EQ(SaveToJson(*back), SaveToJson(s));
}

TEST(SaveJson, LateGameRecordRoundTripsExactly) {
    const std::string late = ReadVectorFile("late-game.json");
    auto save = SaveFromJson(late);
    ASSERT_TRUE(save.ok()) << save.error();
    EXPECT_EQ(SaveToJson(*save), late);
    // Goes on through the stored form, so the record has to survive both formats in a row.
    auto decoded = DecodeSave(EncodeSave(*save));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(SaveToJson(*decoded), late);
}

TEST(SaveJson, MalformedInputIsRefusedNamingTheMember) {
    const std::string base = SaveToJson(SaveData::New());
    // Replaces the first match in a fresh copy of base, so rows don't affect each other. The text
    // to replace must occur in base: otherwise find returns npos and replace throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = base;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Many rows sit one step past a limit: 2147483648 is INT32_MAX + 1, capacity 3 is too small
    // for the 17 items, and head 4 is outside the slots 0 to 3 of a capacity of 4. Rows that
    // replace "}\n" open the outermost object again at its end to append a $layout member.
    const std::pair<std::string, const char*> table[] = {
        {"[1,2]", "SaveData JSON: expected a JSON object"},
        {"{}", "missing member \"savedItems\""},
        {with("\"keyBool\":{}", "\"keyBool\":{},\"extra\":1"), "unknown member \"extra\""},
        {with("\"keyInt\":{}", "\"keyInt\":{\"Level\":2147483648}"),
         "keyInt[\"Level\"]: 2147483648 is outside the 32-bit"},
        {with("\"keyInt\":{}", "\"keyInt\":{\"Level\":1.5}"),
         "keyInt[\"Level\"]: expected an integer, got 1.5"},
        {with("\"keyFloat\":{}", "\"keyFloat\":{\"Music\":1e39}"),
         "keyFloat[\"Music\"]: number 1e39 is beyond"},
        {with("\"keyFloat\":{}", "\"keyFloat\":{\"Music\":\"nan\"}"),
         "keyFloat[\"Music\"]: expected a number or one of"},
        {with("\"keyBool\":{}", "\"keyBool\":{\"a\":1}"),
         "keyBool[\"a\"]: expected true or false, got number"},
        {with("\"keyString\":{}", "\"keyString\":{\"a\":1}"), "keyString[\"a\"]: expected a string or null"},
        {with("\"keyString\":{}", "\"keyString\":{\"a\":\"x\",\"a\":\"y\"}"), "duplicate member name \"a\""},
        {with("\"keyString\":{}", "\"keyString\":{\"a\":\"\\ud800\"}"), "lone surrogate"},
        {with("\"keyString\":{}", "\"keyString\":{\"a\":\"\xff\"}"), "invalid UTF-8"},
        {with("\"savedItems\":[0,", "\"savedItems\":[\"0\","),
         "savedItems[0]: expected an integer, got string"},
        {with("\"savedItems\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]", "\"savedItems\":null"),
         "savedItems: null is not allowed"},
        {with("\"savedItems\":[", "\"savedItems\":[,"), "unexpected character ','"},
        {with("\"savedCount\":[", "\"savedCount\":null,\"savedCountX\":["), "unknown member \"savedCountX\""},
        {with("}\n", ",\"$layout\":{\"savedItems\":{\"capacity\":3,\"version\":0}}}"),
         "$layout.savedItems.capacity 3 is less than the 17"},
        {with("}\n", ",\"$layout\":{\"cachedItems\":{\"capacity\":4,\"head\":4,\"version\":0}}}"),
         "$layout.cachedItems.head 4"},
        {with("}\n", ",\"$layout\":{\"shareStrings\":\"mixed\"}}"),
         "$layout.shareStrings: expected true or false"},
        {base + "x", "unexpected text after the JSON value"},
    };
    for (const auto& [json, why] : table) {
        SCOPED_TRACE(why);
        auto r = SaveFromJson(json);
        ASSERT_FALSE(r.ok());
        // Looks for the fragment anywhere in the message, and prints the full message on failure.
        EXPECT_NE(r.error().find(why), std::string::npos) << r.error();
    }
    // Needs two edits, a key in keyInt and a $layout claiming no buckets for it, so it is built
    // outside the table. The second edit finds the last closing brace with rfind, because the
    // first match would be an inner one.
    std::string hs0 = with("\"keyInt\":{}", "\"keyInt\":{\"a\":1}");
    hs0.replace(hs0.rfind('}'), 1, ",\"$layout\":{\"keyInt\":{\"hashSize\":0,\"version\":1}}}");
    EXPECT_NE(
        SaveFromJson(hs0).error().find("$layout.keyInt.hashSize 0 (no bucket array) needs an empty map"),
        std::string::npos);
}

TEST(SaveJson, BackupLogDatesAreCheckedAndKeepTheirKind) {
    // The kind is spelled LocalAmbiguousDst in JSON but LocalAmbiguous in the enum, and both
    // directions must keep that mapping.
    const std::string good =
        "{\"dateTimes\":[{\"iso\":\"2024-02-29T23:59:59.9999999\",\"kind\":\"LocalAmbiguousDst\"}]}\n";
    auto log = LogFromJson(good);
    ASSERT_TRUE(log.ok()) << log.error();
    EXPECT_EQ(log->dateTimes[0].Kind(), eng::DateTimeKind::LocalAmbiguous);
    // One tick short of 738945 full days since 1 January of year 1, which is midnight at the start
    // of 1 March 2024.
    EXPECT_EQ(log->dateTimes[0].Ticks(), 638448479999999999);
    EXPECT_EQ(LogToJson(*log), good);
    // 2023 has no 29 February, so the first row has the right form but no such day. The second has
    // a space for the T and lacks the seven-digit fraction. Kind names are case-sensitive, so
    // "local" is refused.
    const std::pair<const char*, const char*> table[] = {
        {"{\"dateTimes\":[{\"iso\":\"2023-02-29T00:00:00.0000000\",\"kind\":\"Local\"}]}",
         "is not a valid date"},
        {"{\"dateTimes\":[{\"iso\":\"2023-02-28 00:00:00\",\"kind\":\"Local\"}]}", "is not of the form"},
        {"{\"dateTimes\":[{\"iso\":\"2023-02-28T00:00:00.0000000\",\"kind\":\"local\"}]}",
         "dateTimes[0].kind"},
        {"{\"dateTimes\":[{\"iso\":\"2023-02-28T00:00:00.0000000\"}]}",
         "dateTimes[0]: missing member \"kind\""},
        {"{\"dateTimes\":null}", "dateTimes: null is not allowed"},
    };
    for (auto [json, why] : table) {
        auto r = LogFromJson(json);
        ASSERT_FALSE(r.ok()) << json;
        EXPECT_NE(r.error().find(why), std::string::npos) << r.error();
    }
}

} // namespace
