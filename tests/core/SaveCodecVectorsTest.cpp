// The reference streams: every stored text decodes to its canonical JSON, and every layout
// (the collections' internal state) writes back to the stored text byte for byte.
#include <gtest/gtest.h>

#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "tests/core/SaveCodecTestUtil.hpp"

namespace {

// Checks the codec against stored reference streams from several starting points: the stream
// itself, its layout JSON, its plain JSON, and the collection operations that lead to the same
// state. A name in these tables stands for three files: .b64 is the stored text, .json the plain
// values and .layout.json the values with internal state. All paths end in SameStoredText, so a
// wrong capacity or counter fails a test even when the values are right. The loops use
// SCOPED_TRACE to tell which vector failed.
const char* const kSaveVectors[] = {"save-new",     "save-new-grown",      "save-rich",
                                    "save-removed", "save-shared-strings", "save-nulls"};
const char* const kLogVectors[] = {"log-empty", "log-5", "log-kinds"};

TEST(SaveCodecVectors, SaveStreamsDecodeToTheirJsonAndRewriteUnchanged) {
    for (const char* name : kSaveVectors) {
        SCOPED_TRACE(name);
        const std::string b64 = ReadVectorFile(std::string(name) + ".b64");
        const std::string layout = ReadVectorFile(std::string(name) + ".layout.json");
        auto save = DecodeSave(b64);
        ASSERT_TRUE(save.ok()) << save.error();
        EXPECT_EQ(SaveToJson(*save), ReadVectorFile(std::string(name) + ".json"));
        // The flag is taken from the layout file because the encoder has to be told whether equal
        // strings share one object.
        const bool share = LayoutSharesStrings(layout);
        // Compared before the rewrite, so a field that was read wrongly appears here by name and
        // not just as a byte offset below.
        EXPECT_EQ(SaveToJson(*save, true, share), layout);
        // Reading keeps capacities, counters, HashSize and entry order, so a rewrite is exact.
        EXPECT_TRUE(SameStoredText(EncodeSave(*save, {.shareStrings = share}), b64));
    }
}

// Leaves DecodeSave out, so an error that reading and writing have in common cannot cancel itself
// out.
TEST(SaveCodecVectors, SaveLayoutsWriteTheReferenceBytes) {
    for (const char* name : kSaveVectors) {
        SCOPED_TRACE(name);
        // SaveFromJson sets this from the layout; the encoder needs the same value to reproduce
        // the bytes.
        bool share = false;
        auto save = SaveFromJson(ReadVectorFile(std::string(name) + ".layout.json"), &share);
        ASSERT_TRUE(save.ok()) << save.error();
        EXPECT_TRUE(SameStoredText(EncodeSave(*save, {.shareStrings = share}),
                                   ReadVectorFile(std::string(name) + ".b64")));
    }
}

TEST(SaveCodecVectors, LogStreamsRoundTrip) {
    for (const char* name : kLogVectors) {
        SCOPED_TRACE(name);
        const std::string b64 = ReadVectorFile(std::string(name) + ".b64");
        auto log = DecodeLog(b64);
        ASSERT_TRUE(log.ok()) << log.error();
        EXPECT_EQ(LogToJson(*log), ReadVectorFile(std::string(name) + ".json"));
        EXPECT_EQ(LogToJson(*log, true), ReadVectorFile(std::string(name) + ".layout.json"));
        EXPECT_TRUE(SameStoredText(EncodeLog(*log), b64));
        // One parser takes both forms, and the layout form must lead to the same bytes as the
        // decoded stream.
        auto fromLayout = LogFromJson(ReadVectorFile(std::string(name) + ".layout.json"));
        ASSERT_TRUE(fromLayout.ok()) << fromLayout.error();
        EXPECT_TRUE(SameStoredText(EncodeLog(*fromLayout), b64));
    }
}

// Plain JSON builds collections as plain code would; for these vectors that is how they were made.
TEST(SaveCodecVectors, PlainJsonOfDefaultBuiltRecordsGivesTheSameBytes) {
    // Plain JSON carries no capacities, counters or freed entries, so only vectors without a
    // history of growth or removal can be listed here.
    for (const char* name : {"save-new", "save-nulls"}) {
        SCOPED_TRACE(name);
        auto save = SaveFromJson(ReadVectorFile(std::string(name) + ".json"));
        ASSERT_TRUE(save.ok()) << save.error();
        EXPECT_TRUE(SameStoredText(EncodeSave(*save), ReadVectorFile(std::string(name) + ".b64")));
    }
    auto log = LogFromJson(ReadVectorFile("log-empty.json"));
    ASSERT_TRUE(log.ok()) << log.error();
    EXPECT_TRUE(SameStoredText(EncodeLog(*log), ReadVectorFile("log-empty.b64")));
}

// The same operations the reference records went through, done on our collections, give the
// same internal state and therefore the same bytes.
TEST(SaveCodecVectors, RecordsBuiltByTheSameOperationsMatch) {
    EXPECT_TRUE(SameStoredText(EncodeSave(SaveData::New()), ReadVectorFile("save-new.b64")));
    {
        SaveData s = SaveData::New();
        // Starts from a fresh list and adds entries one at a time, so the capacity comes from
        // growth. A .NET list that doubles from 4 reaches 32 for 17 entries and 256 for 180.
        s.savedItems = {};
        for (int k = 0; k < 17; ++k)
            s.savedItems.Add(0);
        s.savedCount = {};
        for (int k = 0; k < 180; ++k)
            s.savedCount.Add(0);
        EXPECT_TRUE(SameStoredText(EncodeSave(s), ReadVectorFile("save-new-grown.b64")));
    }
    {
        SaveData s = SaveData::New();
        // These are writes to existing places, so the length stays the same. In a .NET list an
        // indexed write also raises the version counter, which makes the number of Set calls part
        // of the bytes.
        for (auto [place, id] : {std::pair{0, 11}, {2, 25}, {5, 60}, {7, 179}, {8, 3}, {10, 77}})
            s.savedItems.Set(place, id);
        // 42 goes in twice on purpose: a queue keeps duplicates.
        for (int id : {42, 17, 42})
            s.cachedItems->Enqueue(id);
        for (auto [id, n] :
             {std::pair{179, 3}, {3, 250}, {77, 1}, {42, 2}, {17, 1}, {11, 1}, {25, 1}, {60, 1}})
            s.savedCount.Set(id, n);
        // The order of the Add calls in each map is the order of its entries in the stream, so
        // these lines cannot be sorted or regrouped within a map.
        s.keyString.Add("Gold", "987654321098765432109876543210987654321098765432109876543210");
        s.keyString.Add("Имя героя", "Дружина");
        s.keyString.Add("Title", "नमस्ते दुनिया");
        s.keyString.Add("Motto", "tap on ");
        s.keyString.Add("SocialDiamondsVk", "");
        s.keyString.Add("SaveTime", "12/20/2026 03:11:29");
        s.keyInt.Add("Level", 42);
        s.keyInt.Add("Delta", -17);
        s.keyInt.Add("Max", INT32_MAX);
        s.keyInt.Add("Min", INT32_MIN);
        s.keyInt.Add("RebithCountSt", 1);
        s.keyFloat.Add("Music", 0.8f);
        s.keyFloat.Add("Neg", -1.0f);
        s.keyFloat.Add("Tiny", 1e-7f);
        s.keyFloat.Add("DeathBuffChecker", 180.0f);
        s.keyFloat.Add("Third", 1.0f / 3.0f);
        s.keyFloat.Add("Big", 3.40282347e38f);
        s.keyFloat.Add("NegZero", -0.0f);
        s.keyBool.Add("Guide", false);
        s.keyBool.Add("Sound", true);
        s.keyBool.Add("StarterPack", true);
        EXPECT_TRUE(SameStoredText(EncodeSave(s), ReadVectorFile("save-rich.b64")));
    }
    {
        SaveData s = SaveData::New();
        for (int x : {5, 6, 7, 8, 9})
            s.cachedItems->Enqueue(x);
        // Removes 5 and 6, and the next four values bring the queue to 7 through 13. In a ring of
        // eight slots the last of them, 13, wraps round to slot 0.
        s.cachedItems->Dequeue();
        s.cachedItems->Dequeue();
        for (int x : {10, 11, 12, 13})
            s.cachedItems->Enqueue(x);
        for (const char* k : {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"})
            s.keyString.Add(k, std::string("v-") + k);
        // Frees three entries, of which the two Adds below take two. A .NET dictionary reuses the
        // latest freed entry first, so n1 gets the place of k7, n2 that of k5, and the place of k2
        // stays free.
        for (const char* k : {"k2", "k5", "k7"})
            EXPECT_TRUE(s.keyString.Remove(k));
        s.keyString.Add("n1", "v-n1");
        s.keyString.Add("n2", "v-n2");
        // The value is the character code, so "a" maps to 97.
        for (const char* k : {"a", "b", "c", "d"})
            s.keyInt.Add(k, k[0]);
        // Leaves a map with no keys that still has its arrays, which is written differently from
        // one never used.
        for (const char* k : {"a", "b", "c", "d"})
            s.keyInt.Remove(k);
        s.keyFloat.Add("x", 1.5f);
        s.keyFloat.Add("y", 2.5f);
        s.keyFloat.Add("z", 3.5f);
        s.keyFloat.Remove("y");
        // Overwrites the value in place; the entry freed by "y" stays free.
        s.keyFloat.Set("z", -3.5f);
        s.keyBool.Add("p", true);
        s.keyBool.Add("q", false);
        // The entry of "p" is free when "r" is added, so "r" comes before "q" in entry order.
        s.keyBool.Remove("p");
        s.keyBool.Add("r", true);
        EXPECT_TRUE(SameStoredText(EncodeSave(s), ReadVectorFile("save-removed.b64")));
    }
    {
        SaveData s = SaveData::New();
        // The same text is used as a key in several maps and as a value twice, so sharing must
        // work across maps as well as within one.
        s.keyInt.Add("Music", 1);
        s.keyFloat.Add("Music", 0.5f);
        s.keyBool.Add("Music", true);
        s.keyFloat.Add("Sound", 0.25f);
        s.keyBool.Add("Sound", false);
        s.keyString.Add("A", "same");
        s.keyString.Add("B", "same");
        s.keyString.Add("C", "");
        s.keyString.Add("D", "");
        EXPECT_TRUE(
            SameStoredText(EncodeSave(s, {.shareStrings = true}), ReadVectorFile("save-shared-strings.b64")));
    }
    {
        BackUpLog log;
        // FromParts takes whole seconds, so the fraction is added as ticks of 100 ns: 5000000 is
        // half a second.
        auto local = [](int y, int mo, int d, int h, int mi, int s, int ticks) {
            return eng::DateTime::FromParts(y, mo, d, h, mi, s, eng::DateTimeKind::Local).AddTicks(ticks);
        };
        // The last tick of a leap day; one more would carry into 1 March.
        log.dateTimes.Add(local(2024, 2, 29, 23, 59, 59, 9999999));
        log.dateTimes.Add(local(2024, 10, 27, 2, 30, 0, 1234567));
        log.dateTimes.Add(local(2025, 3, 30, 3, 15, 42, 1));
        log.dateTimes.Add(local(2026, 7, 4, 12, 0, 0, 5000000));
        log.dateTimes.Add(local(2026, 12, 20, 3, 11, 29, 8765432));
        EXPECT_TRUE(SameStoredText(EncodeLog(log), ReadVectorFile("log-5.b64")));
    }
}

} // namespace
