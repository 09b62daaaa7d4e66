// Cross-checks with the independent peer serializer: what we write, it reads (strictly) to the
// same JSON; what it writes for the same state, we write byte for byte.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "tests/core/SaveCodecTestUtil.hpp"

namespace {

// Drives an external serializer as a child process and compares its output with the codec's in
// both directions. RunPeer passes the input through files in a temporary directory and hands back
// exit code, stdout and stderr as a PeerRun. Each test begins with REQUIRE_PEER, which probes the
// program once per process, then builds a record, converts it on both sides and compares JSON text
// or stored text. An exit code is asserted before the output is compared, so a crash shows up with
// the program's stderr instead of as a text difference.
struct PeerRun {
    // Stays -1 unless the command ended with an ordinary exit code.
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shell splits args into words, so "decode-save --layout" arrives as two arguments, while the
// paths are quoted to stay whole. The input stream is a temporary that closes at the end of its
// statement, so the data is in the file before the shell opens it.
PeerRun RunPeer(const std::string& args, const std::string& input) {
    // The process id keeps test processes running side by side apart, and the counter separates
    // calls within one process.
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("tapforge-peer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "in", std::ios::binary) << input; }
    const std::string peer = std::string(TAPFORGE_SHARED_DIR) + "/tools/nrbf-peer/nrbf-peer";
    const std::string cmd = "'" + peer + "' " + args + " < '" + (dir / "in").string() + "' > '" +
                            (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    PeerRun r;
    int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked before it can
    // be compared with 0.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    // Both output files must have been read by now, since this deletes the whole directory.
    std::filesystem::remove_all(dir);
    return r;
}

// The peer needs Mono; without it these checks cannot run. In CI that is a failure, locally a skip.
bool PeerAvailable(std::string& why) {
    // Static, so the probe runs on the first call and later tests reuse its answer. The reason is
    // filled in on success too and means something only when the result is false.
    static int state = 0; // 0 unknown, 1 yes, 2 no
    static std::string reason;
    if (state == 0) {
        PeerRun r = RunPeer("help", "");
        state = r.status == 0 ? 1 : 2;
        reason = "nrbf-peer cannot run (exit " + std::to_string(r.status) + "): " + r.err.substr(0, 400);
    }
    why = reason;
    return state == 1;
}

// A macro because FAIL and GTEST_SKIP return from the function they stand in; inside a helper they
// would leave the helper and let the test run on. CI must be exactly "true": a value of "1" leads
// to a skip.
#define REQUIRE_PEER()                                                                                       \
    do {                                                                                                     \
        std::string why;                                                                                     \
        if (!PeerAvailable(why)) {                                                                           \
            const char* ci = std::getenv("CI");                                                              \
            if (ci && std::string(ci) == "true") FAIL() << why;                                              \
            GTEST_SKIP() << why;                                                                             \
        }                                                                                                    \
    } while (0)

// Content that exercises every encoding path: multi-byte text, length prefixes of 1, 2 and 3
// bytes, empty strings, extreme ints and special floats.
SaveData RichRecord() {
    SaveData s = SaveData::New();
    s.savedItems.Set(0, 11);
    s.savedItems.Set(16, 179);
    // Takes the list past the 17 entries of a new record, to 22.
    for (int k = 0; k < 5; ++k)
        s.savedItems.Add(0);
    for (int id : {81, 82, 83, 84, 85})
        s.cachedItems->Enqueue(id);
    // Drops 81 from the front, leaving 82 to 85, so the queue's head is no longer where it
    // started.
    s.cachedItems->Dequeue();
    s.savedCount.Set(179, 37);
    s.keyString.Add("Имя героя", "Дружина");
    s.keyString.Add("Title", "नमस्ते दुनिया");
    // The prefix counts UTF-8 bytes, 7 bits to a prefix byte. 200 is above 127 and needs two
    // bytes; the next value has 17000 + 2 = 17002 bytes, above 16383, and needs three.
    s.keyString.Add("Long200", std::string(200, 'x'));
    s.keyString.Add("Long17000", std::string(17000, 'y') + "ж");
    s.keyString.Add("Empty1", "");
    s.keyString.Add("Empty2", "");
    s.keyString.Add("", "empty key");
    // A null value is a different thing from the empty strings above and must stay so in both
    // formats.
    s.keyString.Add("Null", std::nullopt);
    s.keyString.Add("Escapes", std::string("tab\tquote\"back\\nl\n\x01"));
    s.keyString.Add("Gold", "987654321098765432109876543210987654321098765432109876543210");
    // Frees an entry between used ones before "Reused" is added, so the result depends on how the
    // map reuses freed entries.
    s.keyString.Remove("Empty1");
    s.keyString.Add("Reused", "slot");
    s.keyInt.Add("Max", INT32_MAX);
    s.keyInt.Add("Min", INT32_MIN);
    s.keyInt.Add("Zero", 0);
    s.keyInt.Add("Level", 420);
    // The NaN is given by its bits because NAN does not promise this sign and payload. 1e-45f is
    // the smallest positive float.
    for (auto [k, v] : {std::pair<const char*, float>{"Music", 0.8f},
                        {"Neg", -1.0f},
                        {"Tiny", 1e-7f},
                        {"NaN", std::bit_cast<float>(0xFFC00000u)} /* the runtime's NaN */,
                        {"Inf", INFINITY},
                        {"NegInf", -INFINITY},
                        {"NegZero", -0.0f},
                        {"Max", 3.40282347e38f},
                        {"Denormal", 1e-45f},
                        {"Third", 1.0f / 3.0f}})
        s.keyFloat.Add(k, v);
    s.keyBool.Add("Sound", true);
    s.keyBool.Add("Guide", false);
    return s;
}

// Cases where object-id numbering depends on which string instance was seen last.
SaveData SharingRecord() {
    SaveData s = SaveData::New();
    s.keyString.Add("A", "B");
    s.keyString.Add("B", "x");       // key is the previous value's instance when shared
    s.keyString.Add("same", "same"); // key and value one instance when shared
    s.keyString.Add("", "");         // empty key and value: always one instance
    s.keyString.Add("C", "");
    s.keyInt.Add("x", 1); // same text as an earlier value
    s.keyFloat.Add("C", 0.5f);
    s.keyBool.Add("C", true);
    return s;
}

TEST(SaveCodecPeer, PeerReadsWhatWeWriteToTheSameJson) {
    REQUIRE_PEER();
    struct Case {
        const char* name;
        SaveData save;
        // Goes both to the encoder and into the layout JSON; the two must agree for the comparison
        // to hold.
        bool share;
    };
    SaveData nulls = SaveData::New();
    nulls.cachedItems.reset();
    nulls.keyString.Add("Name", std::nullopt);
    // Not made with New, so both lists start without entries. The enqueue and dequeue leave a
    // queue that is empty but has been used, unlike one never touched.
    SaveData empties;
    empties.cachedItems->Enqueue(1);
    empties.cachedItems->Dequeue();
    std::vector<Case> cases = {{"rich", RichRecord(), false},       {"rich shared", RichRecord(), true},
                               {"sharing", SharingRecord(), false}, {"sharing shared", SharingRecord(), true},
                               {"null queue", nulls, false},        {"empty lists", empties, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = EncodeSave(c.save, {.shareStrings = c.share});
        PeerRun r = RunPeer("decode-save", text);
        ASSERT_EQ(r.status, 0) << r.err;
        // The plain form compares values only; the second run below adds the collections' internal
        // state and the sharing flag.
        EXPECT_EQ(r.out, SaveToJson(c.save));
        PeerRun lay = RunPeer("decode-save --layout", text);
        ASSERT_EQ(lay.status, 0) << lay.err;
        EXPECT_EQ(lay.out, SaveToJson(c.save, true, c.share));
    }
}

TEST(SaveCodecPeer, PeerWritesTheSameBytesForTheSameState) {
    REQUIRE_PEER();
    for (bool share : {false, true}) {
        for (const SaveData& s : {RichRecord(), SharingRecord()}) {
            SCOPED_TRACE(share ? "shared strings" : "own strings");
            // The layout JSON hands the peer our exact internal state.
            PeerRun r =
                RunPeer(share ? "encode-save --share-strings" : "encode-save", SaveToJson(s, true, share));
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(SameStoredText(EncodeSave(s, {.shareStrings = share}), r.out));
        }
    }
    // Plain JSON: the peer builds with Add/Enqueue from new collections, in document order (keys
    // sorted), as we do here.
    SaveData plain = SaveData::New();
    for (int id : {5, 6, 7, 8, 9})
        plain.cachedItems->Enqueue(id);
    // Two-digit numbers make insertion order equal sorted order. Starting at k9 would break this,
    // as "k9" sorts after "k10", and the peer would then add the keys in another order than this
    // loop.
    for (int k = 10; k < 50; ++k)
        plain.keyInt.Add("k" + std::to_string(k), k * 1000);
    plain.keyString.Add("Gold", "12345");
    PeerRun r = RunPeer("encode-save", SaveToJson(plain));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(SameStoredText(EncodeSave(plain), r.out));
}

TEST(SaveCodecPeer, BackupLogBothWays) {
    REQUIRE_PEER();
    BackUpLog log;
    auto base = eng::DateTime::FromParts(2026, 10, 25, 2, 30, 0);
    // Covers the four kinds 0 to 3. Adding kind to the ticks gives each date its own value,
    // 4242424 to 4242427 ticks past the base, so swapped entries would show.
    for (int kind = 0; kind < 4; ++kind)
        log.dateTimes.Add(eng::DateTime(base.Ticks() + 4242424 + kind, static_cast<eng::DateTimeKind>(kind)));
    log.dateTimes.Add(eng::DateTime::MaxValue());
    log.dateTimes.Add(eng::DateTime::MinValue());
    log.dateTimes.RemoveAt(0); // leaves the last value in the freed slot
    PeerRun r = RunPeer("decode-log --layout", EncodeLog(log));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, LogToJson(log, true));
    // The layout form is needed here too, because the removal above left state that a list built
    // from plain dates would not have.
    PeerRun e = RunPeer("encode-log", LogToJson(log, true));
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_TRUE(SameStoredText(EncodeLog(log), e.out));
}

TEST(SaveCodecPeer, LateGameRecordRoundTrips) {
    REQUIRE_PEER();
    auto save = SaveFromJson(ReadVectorFile("late-game.json"));
    ASSERT_TRUE(save.ok()) << save.error();
    // The peer gets the file itself, not our parsed copy, so a mistake in SaveFromJson cannot
    // reach both sides.
    PeerRun r = RunPeer("encode-save", ReadVectorFile("late-game.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(SameStoredText(EncodeSave(*save), r.out));
    auto back = DecodeSave(r.out);
    ASSERT_TRUE(back.ok()) << back.error();
    // Compares whole texts, so the file has to be in canonical form, with sorted keys and the
    // final newline.
    EXPECT_EQ(SaveToJson(*back), ReadVectorFile("late-game.json"));
}

} // namespace
