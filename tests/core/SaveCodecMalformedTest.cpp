// The reader refuses anything the writer would not produce, with a message saying what is wrong,
// and survives arbitrary damage without crashing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "tests/core/SaveCodecTestUtil.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Decodes the named reference stream anew on each call, so damage done to one copy cannot reach
// the next. The file must hold well-formed base64, since the result is dereferenced directly.
Bytes VectorBytes(const std::string& name) {
    return *eng::Base64Decode(ReadVectorFile(name + ".b64"));
}

// Returns the offset of a match, with nth counted from 0; && skips nth-- where the bytes differ,
// so only matches use it up. A miss is recorded as a test failure and yields 0, so the caller
// carries on at the start of the stream.
std::size_t Find(const Bytes& b, std::string_view needle, int nth = 0) {
    for (std::size_t i = 0; i + needle.size() <= b.size(); ++i)
        if (std::memcmp(b.data() + i, needle.data(), needle.size()) == 0 && nth-- == 0) return i;
    ADD_FAILURE() << "pattern not found: " << needle;
    return 0;
}

// Overwrites four bytes in the host's byte order, which must be little-endian to match the stream.
// memcpy allows unaligned offsets such as 5 or 0x619. The caller must keep at + 4 within b.
void PutI32(Bytes& b, std::size_t at, std::int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

struct Case {
    const char* name;
    const char* vector;
    // Edits a fresh copy in place and may change its length. Fixed offsets hold only for the
    // stream named in vector, so a changed reference file means revisiting them.
    std::function<void(Bytes&)> damage;
    const char* message; // part of the expected error
};

// Offsets are those of the reference dumps (NAME.dump.txt).
const Case kCases[] = {
    {"empty stream", "save-new", [](Bytes& b) { b.clear(); }, "empty stream"},
    {"truncated in the middle", "save-rich", [](Bytes& b) { b.resize(b.size() / 2); }, "truncated"},
    {"MessageEnd missing", "save-new", [](Bytes& b) { b.pop_back(); }, "truncated"},
    {"byte after MessageEnd", "save-new", [](Bytes& b) { b.push_back(0); }, "after MessageEnd"},
    {"no header", "save-new", [](Bytes& b) { b[0] = 0x0c; }, "SerializedStreamHeader"},
    {"HeaderId not -1", "save-new", [](Bytes& b) { PutI32(b, 5, 0); }, "HeaderId"},
    {"format version 2.0", "save-new", [](Bytes& b) { PutI32(b, 9, 2); }, "format version"},
    {"unknown record type", "save-new", [](Bytes& b) { b[0x11] = 0x15; }, "record type 0x15"},
    {"record kind never used here", "save-new", [](Bytes& b) { b[0x11] = 0x08; }, "record type 0x08"},
    {"dangling reference", "save-rich", [](Bytes& b) { PutI32(b, 0x619, 99); }, "reference to object 99"},
    {"RootId names nothing", "save-new", [](Bytes& b) { PutI32(b, 1, 77); }, "RootId 77"},
    {"duplicate object id", "save-new", [](Bytes& b) { PutI32(b, 0xe85, 4); }, "duplicate object id 4"},
    {"array longer than the input", "save-new", [](Bytes& b) { PutI32(b, 0xe89, 0x7fffffff); },
     "runs past the end"},
    {"negative array length", "save-new", [](Bytes& b) { PutI32(b, 0xe89, -1); }, "array length -1"},
    {"string longer than the input", "save-rich", [](Bytes& b) { b.resize(Find(b, "\x04Gold") + 3); },
     "truncated: a string of 4 bytes"},
    {"length prefix not minimal", "save-new",
     [](Bytes& b) {
         // The byte before the name is its length, 8, stored seven bits at a time with the top bit
         // meaning that more follows. 0x88 then 0x00 still reads as 8 + 0 * 128 = 8, so the name
         // is unchanged and only the longer spelling can be refused.
         std::size_t at = Find(b, "\x08SaveData");
         b[at] = 0x88;
         b.insert(b.begin() + static_cast<long>(at) + 1, 0x00);
     },
     "shortest form"},
    {"invalid UTF-8", "save-rich", [](Bytes& b) { b[Find(b, "Gold") + 1] = 0xff; }, "UTF-8"},
    {"Boolean byte 2", "save-rich", [](Bytes& b) { b[b.size() - 2] = 2; }, "Boolean byte 2"},
    {"List _size beyond its array", "save-rich", [](Bytes& b) { PutI32(b, 0x6e4, 18); },
     "savedItems: list size 18"},
    {"List _size negative", "save-rich", [](Bytes& b) { PutI32(b, 0x7c8, -1); }, "savedCount: list size -1"},
    {"Queue _tail inconsistent", "save-rich", [](Bytes& b) { PutI32(b, 0x7ae, 2); }, "cachedItems: _tail 2"},
    {"Queue _head outside the array", "save-rich", [](Bytes& b) { PutI32(b, 0x7aa, 4); }, "queue head 4"},
    {"List<long> in place of List<int>", "save-new",
     [](Bytes& b) {
         std::size_t at = Find(b, "List`1[[System.Int32");
         std::memcpy(b.data() + at + 15, "64", 2);
     },
     "savedItems: declared as"},
    {"renamed member", "save-new", [](Bytes& b) { b[Find(b, "savedItems") + 9] = 'z'; }, "\"savedItemz\""},
    {"other root class", "save-new", [](Bytes& b) { b[Find(b, "SaveData") + 7] = 'b'; }, "expected SaveData"},
    {"queue from another library", "save-new",
     [](Bytes& b) { b[Find(b, "System, Version=4.0.0.0") + 22] = '1'; }, "SaveData.cachedItems: library"},
    {"HashSize 0 next to pairs", "save-rich", [](Bytes& b) { PutI32(b, 0xa70, 0); },
     "HashSize 0 next to KeyValuePairs"},
    {"more pairs than HashSize", "save-rich", [](Bytes& b) { PutI32(b, 0xd17, 4); }, "do not fit HashSize 4"},
    {"duplicate map key", "save-rich", [](Bytes& b) { std::memcpy(b.data() + Find(b, "Sound"), "Guide", 5); },
     "duplicate key \"Guide\""},
    {"null savedItems", "save-new",
     [](Bytes& b) {
         // A null record is a lone type byte, so the four bytes of the reference id behind it,
         // 0x619 to 0x61c, must go too; left in place, they would be read as the next records.
         b[0x618] = 0x0a;
         b.erase(b.begin() + 0x619, b.begin() + 0x61d);
     },
     "savedItems is null"},
    {"DateTime beyond 9999", "log-5",
     [](Bytes& b) { std::memset(b.data() + 0x1d0, 0xff, 7), b[0x1d7] = 0xbf; }, "DateTime ticks beyond"},
};

TEST(SaveCodecMalformed, EachDamageIsRefusedWithAMessage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes b = VectorBytes(c.vector);
        c.damage(b);
        const bool log = std::string(c.vector).rfind("log", 0) == 0;
        const std::string error = log ? ReadLog(b).error() : ReadSave(b).error();
        // An empty error means the stream was accepted. ASSERT leaves the whole test, so the cases
        // after an accepted one are not run, whereas a wrong message only marks its own case.
        ASSERT_FALSE(error.empty()) << "accepted";
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(SaveCodecMalformed, WrongRecordKindIsRefused) {
    // Both streams are intact but of the other kind, so the refusal must come from the root class.
    // The Decode functions take base64 text, unlike the Read functions, which take bytes.
    EXPECT_NE(DecodeLog(ReadVectorFile("save-new.b64")).error().find("expected BackUpLog"),
              std::string::npos);
    EXPECT_NE(DecodeSave(ReadVectorFile("log-5.b64")).error().find("expected SaveData"), std::string::npos);
    // One newline after valid text is enough: whitespace is not skipped.
    EXPECT_NE(DecodeSave(ReadVectorFile("save-new.b64") + "\n").error().find("base64"), std::string::npos);
}

// Random damage of every reference stream: the reader either accepts (and then what it accepted
// writes and reads back to the same record) or refuses with a message. Run under the sanitizers
// this also shows that no input reads out of bounds or overflows.
TEST(SaveCodecMalformed, RandomDamageNeverCrashes) {
    // The fixed seed repeats the same damage in each run. The generator is shared by all the
    // streams, so adding or reordering names, or drawing one more number, changes the damage that
    // follows.
    std::mt19937 rng(20240229);
    int accepted = 0, refused = 0;
    for (const char* name : {"save-new", "save-rich", "save-removed", "save-shared-strings", "save-nulls",
                             "log-5", "log-kinds", "log-empty"}) {
        const Bytes original = VectorBytes(name);
        const bool log = name[0] == 'l';
        for (int k = 0; k < 400; ++k) {
            Bytes b = original;
            switch (k % 4) {
            case 0: // bit flips
                // One to three flips: k = 0, 4 and 8 give 1, 2 and 3. Two can hit the same bit and
                // cancel out, which leaves a valid stream.
                for (int f = 0; f < 1 + k % 3; ++f)
                    b[rng() % b.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                // The new length is 0 to size - 1, so at least the last byte is lost.
                b.resize(rng() % b.size());
                break;
            case 2: // random bytes over a short run
                for (std::size_t at = rng() % b.size(), n = 1 + rng() % 6; n-- && at < b.size(); ++at)
                    b[at] = static_cast<std::uint8_t>(rng());
                break;
            case 3: { // an Int32 field replaced by an extreme value
                // Keeps at + 4 within the stream, which must itself be longer than 4 bytes for the
                // modulus to make sense. The offset is random, so the four bytes may straddle real
                // fields.
                std::size_t at = rng() % (b.size() - 4);
                static const std::int32_t extremes[] = {0, -1, 1, 0x7fffffff, INT32_MIN, 0x10000, 255};
                PutI32(b, at, extremes[rng() % 7]);
                break;
            }
            }
            if (log) {
                auto r = ReadLog(b);
                if (r.ok()) {
                    ++accepted;
                    // Accepted damage has to survive a round trip through the writer. The JSON of
                    // both records is compared, not the bytes, since r came from a damaged stream.
                    auto again = DecodeLog(EncodeLog(*r));
                    ASSERT_TRUE(again.ok()) << again.error();
                    EXPECT_EQ(LogToJson(*again, true), LogToJson(*r, true));
                } else {
                    ++refused;
                    EXPECT_FALSE(r.error().empty());
                }
            } else {
                auto r = ReadSave(b);
                if (r.ok()) {
                    ++accepted;
                    auto again = DecodeSave(EncodeSave(*r));
                    ASSERT_TRUE(again.ok()) << again.error();
                    EXPECT_EQ(SaveToJson(*again, true), SaveToJson(*r, true));
                } else {
                    ++refused;
                    EXPECT_FALSE(r.error().empty());
                }
            }
        }
    }
    // Most damage must be caught; some (a flipped bit inside a count or a text) is a valid record.
    EXPECT_GT(refused, accepted);
}

} // namespace
