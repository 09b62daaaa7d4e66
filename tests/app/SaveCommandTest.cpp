// End to end: the built game binary on a temporary data folder, checked with the independent
// decoder of the stored form.
#include "core/InventorySaver.hpp"
#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/DateTime.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"
#include "scenes/CharacterScene.hpp"
#include "scenes/ForgeScene.hpp"
#include "scenes/GameScenes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The decoder is a separate program, so a mistake shared by the game's own encoder and decoder
// still shows up as a difference.
const std::string kPeer = std::string(TAPFORGE_SHARED_DIR) + "/tools/nrbf-peer/nrbf-peer";

// The exit code stays -1 when the command could not be started or did not exit normally, a value
// no exit code can equal.
struct Outcome {
    int rc = -1;
    std::string out, err;
};

// A file that cannot be opened reads as empty text and not as an error. The wait for the lock file
// relies on that, as the file may not exist yet.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Inside single quotes the shell leaves spaces, dollars and backslashes alone. The text must not
// hold a single quote itself, as nothing here escapes one.
std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Each test works in a folder of its own and mostly runs the binary as a child process, so what it
// checks is what reached the disk, not what is left in memory.
class SaveCommandTest : public ::testing::Test {
  protected:
    // The data folder is only named here, not created: several tests depend on the game finding
    // none. Test name and process id keep tests that run side by side apart.
    SaveCommandTest() {
        const char* bin = std::getenv("TAPFORGE_BIN");
        bin_ = bin ? bin : "";
        root_ = fs::temp_directory_path() /
                ("tf-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(getpid()));
        // A process id can come round again, so leftovers of an earlier run under the same name
        // are cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        data_ = root_ / "data";
    }
    ~SaveCommandTest() override { fs::remove_all(root_); }

    // The skip cannot be done in the constructor, since GTEST_SKIP returns from the function it
    // stands in. Skipping in SetUp also keeps the test body from running.
    void SetUp() override {
        if (bin_.empty()) GTEST_SKIP() << "TAPFORGE_BIN is not set (run through CTest)";
    }

    // A shell command; its standard error is collected apart.
    Outcome Shell(const std::string& cmd) {
        // popen gives one pipe, which carries standard output, so standard error goes through a
        // file. The file is overwritten by each command, and it is read back before the next one
        // starts.
        const fs::path errFile = root_ / "stderr.txt";
        Outcome r;
        FILE* p = popen((cmd + " 2>" + Quote(errFile.string())).c_str(), "r");
        if (!p) return r;
        char buf[4096];
        // Read to the end before pclose: closing the pipe early could stop a child that is still
        // writing. Appending by length keeps zero bytes in the output.
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            r.out.append(buf, n);
        const int status = pclose(p);
        // WEXITSTATUS means something only after a normal exit, so the other endings are folded
        // into -1.
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = ReadFile(errFile);
        return r;
    }
    // Runs the binary on the test's data folder. The arguments go to the shell as they are, so a
    // caller can add redirections but must quote paths itself. With empty input nothing is
    // redirected and the command inherits the test's own standard input.
    Outcome Game(const std::string& args, const std::string& input = "") {
        std::string cmd = Quote(bin_) + " --data-dir " + Quote(data_.string()) + " " + args;
        if (!input.empty()) {
            const fs::path in = root_ / "stdin.txt";
            std::ofstream(in, std::ios::binary) << input;
            cmd += " < " + Quote(in.string());
        }
        return Shell(cmd);
    }
    // Hands the stored text to the reference decoder, whose standard output is the record as JSON.
    // The text goes through a file, which avoids the length limit of a command line.
    Outcome Peer(const std::string& base64) {
        const fs::path in = root_ / "peer-in.b64";
        std::ofstream(in, std::ios::binary) << base64;
        return Shell(Quote(kPeer) + " decode-save < " + Quote(in.string()));
    }
    // The game started in the background on the data folder, its output thrown away; its pid.
    pid_t Spawn(const std::vector<std::string>& args) {
        std::vector<std::string> argv{bin_, "--data-dir", data_.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        const pid_t pid = fork();
        // The child's side of the fork. The pointers collected here lead into the strings of argv,
        // which must not change before execv, and execv needs the null pointer to find the end of
        // the list.
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> raw;
            for (auto& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            // Reached only when execv failed. _exit leaves out the exit handlers and buffered
            // output copied from the test process, which exit would run a second time.
            _exit(127);
        }
        // The parent gets here with the child's id, or with -1 when fork failed. The caller has to
        // end the child and wait for it.
        return pid;
    }
    // Reads the store directly and not through the game, so it also works while a running game
    // holds the folder. A store without a record gives empty text. The store is closed again on
    // return, before the next command opens it.
    std::string StoredRecord() {
        eng::SqlitePrefs prefs(data_ / "prefs.db");
        return prefs.GetString("OrrinGraphicsQualityZero", "");
    }

    std::string bin_;
    fs::path root_, data_;
};

// The record is read in two ways, by the reference decoder and by our own, and the two JSON texts
// must match to the byte. `save export` is then held against the same text.
TEST_F(SaveCommandTest, HeadlessRunOnAnEmptyFolderLeavesANewRecordTheReferenceDecoderReads) {
    const Outcome run = Game("--headless --seconds 3");
    ASSERT_EQ(run.rc, 0) << run.err;

    const std::string text = StoredRecord();
    ASSERT_FALSE(text.empty());
    const Outcome peer = Peer(text);
    ASSERT_EQ(peer.rc, 0) << peer.err;
    const json doc = json::parse(peer.out);
    // A new record has 17 inventory places and 180 item counts, all zero, and an empty queue.
    EXPECT_EQ(doc["savedItems"], json(std::vector<int>(17, 0)));
    EXPECT_EQ(doc["savedCount"], json(std::vector<int>(180, 0)));
    EXPECT_EQ(doc["cachedItems"], json::array());
    // Whatever keys the run wrote, the reference decoder sees the same record we do.
    auto ours = DecodeSave(text);
    ASSERT_TRUE(ours) << ours.error();
    EXPECT_EQ(peer.out, SaveToJson(ours.value()));

    eng::SqlitePrefs prefs(data_ / "prefs.db");
    const std::string saveTime = prefs.GetString("SaveTime", "");
    EXPECT_TRUE(eng::ParseInvariant(saveTime).has_value()) << saveTime;
    EXPECT_EQ(saveTime.size(), 19u);

    // export prints the same JSON; raw the stored text.
    const Outcome exp = Game("save export");
    ASSERT_EQ(exp.rc, 0) << exp.err;
    EXPECT_EQ(exp.out, peer.out);
    const Outcome raw = Game("save raw");
    ASSERT_EQ(raw.rc, 0) << raw.err;
    // The newline comes from the command and is not part of the stored text.
    EXPECT_EQ(raw.out, text + "\n");
}

// Goes through three stages, each with its own message: no folder, a folder without a database,
// and a database without a record. After the first two, the test also checks that looking created
// nothing.
TEST_F(SaveCommandTest, LookingAtAMissingSaveFailsWithoutCreatingAnything) {
    for (const char* cmd : {"save export", "save raw"}) {
        const Outcome r = Game(cmd);
        EXPECT_NE(r.rc, 0) << cmd;
        EXPECT_NE(r.err.find("no data folder"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(data_)) << cmd;
    }
    fs::create_directories(data_);
    const Outcome noDb = Game("save export");
    EXPECT_NE(noDb.rc, 0);
    EXPECT_NE(noDb.err.find("prefs.db is missing"), std::string::npos) << noDb.err;
    EXPECT_FALSE(fs::exists(data_ / "prefs.db"));

    { eng::SqlitePrefs prefs(data_ / "prefs.db"); } // a store without a record
    // The store made above is closed at the end of its block, so the command finds a finished
    // database.
    const Outcome noRecord = Game("save raw");
    EXPECT_NE(noRecord.rc, 0);
    EXPECT_NE(noRecord.err.find("holds no save record"), std::string::npos) << noRecord.err;
}

// Two imports in a row, one from a file and one from standard input. Each must store the whole
// document and leave a copy of the record it replaced.
TEST_F(SaveCommandTest, ImportReplacesTheRecordAndKeepsTheOldOne) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    const std::string before = StoredRecord();
    // Starting from an export gives a complete document, so only the edited members differ from
    // what the game wrote.
    json doc = json::parse(Game("save export").out);
    doc["keyInt"]["Level"] = 42;
    // Far beyond 64 bits: the amount must pass through import and decoding as text, without
    // rounding.
    doc["keyString"]["Gold"] = "123456789012345678901234567890";
    doc["cachedItems"] = {81, 5, 81};
    const fs::path file = root_ / "edited.json";
    std::ofstream(file) << doc.dump();

    const Outcome imp = Game("save import " + Quote(file.string()));
    ASSERT_EQ(imp.rc, 0) << imp.err;
    const std::string after = StoredRecord();
    EXPECT_NE(after, before);
    const Outcome peer = Peer(after);
    ASSERT_EQ(peer.rc, 0) << peer.err;
    // The whole document is compared, so a member that import dropped or changed on the way would
    // show as well as the three edits.
    EXPECT_EQ(json::parse(peer.out), doc);

    int kept = 0;
    for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("before-import-", 0) == 0) {
            ++kept;
            // The copy is the stored text itself, byte for byte, not a decoded or rewritten form
            // of it.
            EXPECT_EQ(ReadFile(e.path()), before);
        }
    EXPECT_EQ(kept, 1);

    // From standard input; the record it replaces gets its own copy.
    doc["keyInt"]["Level"] = 43;
    const Outcome fromStdin = Game("save import -", doc.dump());
    ASSERT_EQ(fromStdin.rc, 0) << fromStdin.err;
    EXPECT_EQ(json::parse(Game("save export").out)["keyInt"]["Level"], 43);
    kept = 0;
    for (const auto& e : fs::directory_iterator(data_))
        kept += e.path().filename().string().rfind("before-import-", 0) == 0;
    // The two imports may follow each other within a moment, so a count of 2 also shows that the
    // second copy did not overwrite the first.
    EXPECT_EQ(kept, 2);
}

// Every refusal has to leave the stored record as it was and make no copy. The documents are all
// derived from one good export, so each has a single thing wrong.
TEST_F(SaveCommandTest, BadImportSaysWhatIsWrongAndChangesNothing) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    const std::string before = StoredRecord();
    json doc = json::parse(Game("save export").out);
    struct Case {
        const char* what;
        std::string text;
        const char* mentions;
    };
    json tooBig = doc;
    // One more than 2147483647, the largest value of a signed 32-bit integer.
    tooBig["keyInt"]["Level"] = 2147483648LL;
    json missing = doc;
    missing.erase("savedCount");
    json shortCounts = doc;
    // Takes the last of the 180 counts away and leaves 179. The member is still there, so this is
    // a different fault from the missing member above.
    shortCounts["savedCount"].erase(179);
    json badPlace = doc;
    // There are 180 counts, numbered 0 to 179, so 180 is the first number with no item. The error
    // must name the place, savedItems[9].
    badPlace["savedItems"][9] = 180;
    const Case cases[] = {
        {"int outside 32 bits", tooBig.dump(), "Level"},
        {"a count missing", shortCounts.dump(), "savedCount"},
        {"no such item", badPlace.dump(), "savedItems[9]"},
        {"missing member", missing.dump(), "savedCount"},
        {"not JSON", "{\"savedItems\": [", ""},
    };
    for (const Case& c : cases) {
        const Outcome r = Game("save import -", c.text);
        EXPECT_NE(r.rc, 0) << c.what;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
        EXPECT_EQ(StoredRecord(), before) << c.what;
    }
    // Looks at the folder once, after all the refusals: a copy left by any of them would be found
    // here.
    for (const auto& e : fs::directory_iterator(data_))
        EXPECT_NE(e.path().filename().string().rfind("before-import-", 0), 0u) << e.path();
    EXPECT_NE(Game("save import " + Quote((root_ / "nope.json").string())).rc, 0);
}

// A record that cannot be decoded must not be lost: export refuses it, raw still hands it out, and
// the game puts it in a file before it starts a new one.
TEST_F(SaveCommandTest, UnreadableRecordIsKeptAndTheGameStartsANewOne) {
    fs::create_directories(data_);
    const std::string bad = "AAEAAAD/////AQAAAAAAAAAMAgAAAAlHYXJiYWdl";
    {
        eng::SqlitePrefs prefs(data_ / "prefs.db");
        prefs.SetString("OrrinGraphicsQualityZero", bad);
        // Flushed and then closed at the end of the block, so the record is on disk before the
        // game opens the store.
        prefs.Flush();
    }
    const Outcome exp = Game("save export");
    EXPECT_NE(exp.rc, 0);
    EXPECT_NE(exp.err.find("cannot be read"), std::string::npos) << exp.err;
    // Raw prints the text without decoding it, which makes it the way to get at a record that
    // export refuses.
    EXPECT_EQ(Game("save raw").out, bad + "\n");

    const Outcome run = Game("--headless --seconds 1");
    // The game still ends with 0: an unreadable record is reported on standard error but does not
    // stop it from starting.
    ASSERT_EQ(run.rc, 0) << run.err;
    EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
    int kept = 0;
    for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("unreadable-OrrinGraphicsQualityZero-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadFile(e.path()), bad);
        }
    EXPECT_EQ(kept, 1);
    const Outcome peer = Peer(StoredRecord());
    ASSERT_EQ(peer.rc, 0) << peer.err;
    // The record stored now is a complete new one, with all 180 counts, and no longer the
    // unreadable text.
    EXPECT_EQ(json::parse(peer.out)["savedCount"].size(), 180u);
}

TEST_F(SaveCommandTest, ASecondGameOrSaveCommandOnAFolderInUseStopsAtOnceAndChangesNothing) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    // The run is far longer than the test, so this game holds the folder until it is killed below.
    const pid_t first = Spawn({"--headless", "--autoplay", "--seconds", "100000000"});
    ASSERT_GT(first, 0);
    const fs::path lockFile = data_ / "prefs.db.lock";
    const std::string pidText = std::to_string(first);
    // The child needs time to start, so the lock file is polled for its process id for up to 400 *
    // 50 ms = 20 s. The exact check after the loop turns a timeout into a failure.
    for (int i = 0; i < 400 && ReadFile(lockFile).rfind(pidText, 0) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(ReadFile(lockFile), pidText + "\n") << "the first game never took the folder";
    // Frozen while it holds the lock, so whatever is stored now must stay.
    kill(first, SIGSTOP);
    const std::string before = StoredRecord();
    // A valid document for the import below, so that a refusal can only come from the folder being
    // in use and not from its content.
    const std::string exported = SaveToJson(DecodeSave(before).value());

    const std::string shot = (root_ / "shot.png").string();
    for (const std::string& cmd :
         {std::string("--headless --autoplay --seconds 30"), std::string("--headless"),
          std::string("save import -"), std::string("save export"), std::string("save raw"),
          "--screenshot " + Quote(shot)}) {
        const Outcome r = Game(cmd, cmd == "save import -" ? exported : "");
        // Folder in use has an exit code of its own, 4, where the refused imports of the limit
        // test end with 1. The message must name both the folder and the process that holds it.
        EXPECT_EQ(r.rc, 4) << cmd << ": " << r.err;
        EXPECT_NE(r.err.find(data_.string()), std::string::npos) << cmd << ": " << r.err;
        EXPECT_NE(r.err.find("process " + pidText), std::string::npos) << cmd << ": " << r.err;
        EXPECT_EQ(r.out, "") << cmd;
        EXPECT_EQ(StoredRecord(), before) << cmd;
    }
    // The screenshot run must stop before it draws anything, not only before it saves.
    EXPECT_FALSE(fs::exists(shot));
    for (const auto& e : fs::directory_iterator(data_))
        EXPECT_NE(e.path().filename().string().rfind("before-import-", 0), 0u) << e.path();

    // A killed game leaves the lock behind with the process: the folder is free again.
    kill(first, SIGKILL);
    int status = 0;
    // Waits until the killed process has really ended. Without this the export could start while
    // the lock is still held.
    waitpid(first, &status, 0);
    const Outcome after = Game("save export");
    EXPECT_EQ(after.rc, 0) << after.err;
}

// Import has to stay within bounds on hostile sizes: input without an end, a huge map, and small
// documents that announce huge tables. The messages stay short whatever was sent.
TEST_F(SaveCommandTest, ImportReadsAtMostTheLimitAndQuotesLittleOfWhatItRefuses) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    const std::string before = StoredRecord();
    json doc = json::parse(Game("save export").out);

    // A map of 200000 keys with the first one repeated last: refused for the repeat (the check is
    // linear), naming it in a few dozen characters however long it is.
    const std::string longKey(5000, 'k');
    // Put together as text because a json object cannot hold the same key twice.
    std::string many = "{\"" + longKey + "\":1";
    for (int i = 0; i < 200000; ++i)
        many += ",\"k" + std::to_string(i) + "\":1";
    many += ",\"" + longKey + "\":2}";
    std::string dupDoc = doc.dump();
    const std::string intMap = "\"keyInt\":" + doc["keyInt"].dump();
    // The search finds the member because both dumps use the same compact form and key order. Only
    // the value of keyInt is replaced, and the rest of the document stays valid.
    dupDoc.replace(dupDoc.find(intMap), intMap.size(), "\"keyInt\":" + many);
    const fs::path dupFile = root_ / "dup.json";
    std::ofstream(dupFile, std::ios::binary) << dupDoc;

    json hugeCapacity = doc;
    // The document itself is small; only the number in it is large. The limit must therefore be
    // checked on the announced size, before any memory is set aside for it.
    hugeCapacity["$layout"] = {{"savedItems", {{"capacity", 16777216}, {"version", 0}}}};
    json hugeHash = doc;
    hugeHash["$layout"] = {{"keyInt", {{"hashSize", 2147483647}, {"version", 0}}}};
    const fs::path capFile = root_ / "cap.json", hashFile = root_ / "hash.json";
    std::ofstream(capFile) << hugeCapacity.dump();
    std::ofstream(hashFile) << hugeHash.dump();

    struct Case {
        std::string args;
        const char* mentions;
    };
    // /dev/zero never ends, so the size limit has to act while reading and cannot wait for the end
    // of the input. The `<&-` closes standard input, which must be told apart from empty input.
    const Case cases[] = {
        {"save import /dev/zero", "16 MB limit"},
        {"save import " + Quote(root_.string()), "is a folder"},
        {"save import - <&-", "standard input cannot be read"},
        {"save import " + Quote(dupFile.string()), "duplicate member name \"kkkk"},
        {"save import " + Quote(capFile.string()), "$layout.savedItems.capacity 16777216 is more than"},
        {"save import " + Quote(hashFile.string()), "$layout.keyInt.hashSize 2147483647 is more than"},
    };
    for (const Case& c : cases) {
        const Outcome r = Game(c.args);
        EXPECT_EQ(r.rc, 1) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err.substr(0, 500);
        EXPECT_NE(r.err.find("nothing was changed"), std::string::npos)
            << c.args << ": " << r.err.substr(0, 500);
        // Holds for the repeated key too: it is 5000 characters long, so a message that quoted it
        // in full would fail here.
        EXPECT_LT(r.err.size(), 400u) << c.args;
        EXPECT_EQ(StoredRecord(), before) << c.args;
    }
}

TEST_F(SaveCommandTest, OutputThatCannotBeWrittenIsAFailure) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    for (const char* cmd : {"save export", "save raw", "--help"}) {
        // /dev/full accepts being opened and fails on writing with a full-disk error. The error
        // may only surface when buffered output is flushed, so the program has to check that as
        // well before it reports success.
        const Outcome r =
            Shell(Quote(bin_) + " --data-dir " + Quote(data_.string()) + " " + cmd + " >/dev/full");
        EXPECT_NE(r.rc, 0) << cmd;
        EXPECT_NE(r.err.find("standard output"), std::string::npos) << cmd << ": " << r.err;
    }
}

TEST_F(SaveCommandTest, ImportKeepsTheTenNewestReplacedRecords) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    json doc = json::parse(Game("save export").out);
    // Twelve imports replace twelve records: the one from the first run and then levels 1 to 11.
    // Level 12 is the current record and has no copy.
    for (int level = 1; level <= 12; ++level) {
        doc["keyInt"]["Level"] = level;
        ASSERT_EQ(Game("save import -", doc.dump()).rc, 0) << level;
    }
    std::vector<int> levels;
    for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("before-import-", 0) == 0) {
            const json kept = json::parse(SaveToJson(DecodeSave(ReadFile(e.path())).value()));
            // The record of the first run may have no Level key. It would then show as 0 here, so
            // the comparison also catches it being kept by mistake.
            levels.push_back(kept["keyInt"].value("Level", 0));
        }
    // A directory is listed in no particular order, so the levels are sorted before they are
    // compared.
    std::sort(levels.begin(), levels.end());
    // The record of each import is replaced by the next: levels 2..11 are the newest ten replaced.
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// Goes through the whole recovery: list the copies, export from the newest one, restore a chosen
// one by number, and play on.
TEST_F(SaveCommandTest, ADamagedStoreIsReadOutFromItsCopiesAndRecovered) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    json doc = json::parse(Game("save export").out);
    doc["keyInt"]["Level"] = 61;
    ASSERT_EQ(Game("save import -", doc.dump()).rc, 0);
    doc["keyInt"]["Level"] = 62;
    ASSERT_EQ(Game("save import -", doc.dump()).rc, 0); // keeps the level 61 record

    const fs::path db = data_ / "prefs.db";
    // The file starts with the text of SQLite's file header and goes on with filler, so it looks
    // like a database at first glance but cannot be read as one.
    const std::string damaged = "SQLite format 3" + std::string(4000, '\x55');
    std::ofstream(db, std::ios::binary | std::ios::trunc) << damaged;
    // The write-ahead log and its index belong to the old database. Left in place, they could
    // bring content back or change the way the damage shows.
    fs::remove(data_ / "prefs.db-wal");
    fs::remove(data_ / "prefs.db-shm");

    const Outcome list = Game("save recover");
    ASSERT_EQ(list.rc, 0) << list.err;
    EXPECT_NE(list.out.find("the cloud slot"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("level 61"), std::string::npos) << list.out;
    // Without the cloud slot (made in the same second) the newest copy is the one the last import kept.
    fs::remove(root_ / "data-cloud" / "cloud-slot.txt");
    const Outcome exp = Game("save export");
    ASSERT_EQ(exp.rc, 0) << exp.err;
    // Export succeeds here, but standard error must say that the store is damaged, which command
    // recovers it, and that the output is a copy. Otherwise an old record could pass for the
    // current one.
    EXPECT_NE(exp.err.find(db.string()), std::string::npos) << exp.err;
    EXPECT_NE(exp.err.find("save recover"), std::string::npos) << exp.err;
    EXPECT_NE(exp.err.find("showing the newest readable copy instead: before-import-"), std::string::npos)
        << exp.err;
    EXPECT_EQ(json::parse(exp.out)["keyInt"]["Level"], 61);
    // Texts that SQLite gives for other conditions. They would tell the player nothing about a
    // damaged file.
    for (const char* useless : {"not an error", "unable to open database file"})
        EXPECT_EQ(exp.err.find(useless), std::string::npos) << exp.err;

    // The numbered line of the level 61 copy.
    const Outcome relist = Game("save recover");
    const auto at = relist.out.find("level 61");
    ASSERT_NE(at, std::string::npos) << relist.out;
    // Goes back to the start of the line that holds the match. On the first line rfind finds
    // nothing and returns npos, and adding 1 wraps that to 0, the start of the text.
    const auto lineStart = relist.out.rfind('\n', at) + 1;
    // The listing pads its numbers with spaces, so these are skipped. atoi stops after the digits
    // and gives 0 when there are none, which the next check refuses.
    const int which = std::atoi(relist.out.c_str() + relist.out.find_first_not_of(' ', lineStart));
    ASSERT_GT(which, 0) << relist.out;
    const Outcome restore = Game("save recover " + std::to_string(which));
    ASSERT_EQ(restore.rc, 0) << restore.err;
    EXPECT_EQ(json::parse(Game("save export").out)["keyInt"]["Level"], 61);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("damaged-prefs.db-", 0) == 0) {
            ++aside;
            // The damaged file is set aside unchanged and not deleted, so whatever it still holds
            // stays available.
            EXPECT_EQ(ReadFile(e.path()), damaged);
        }
    EXPECT_EQ(aside, 1);
    // A last run shows that the restored store is one the game can open and write.
    EXPECT_EQ(Game("--headless --seconds 1").rc, 0);
}

// A healthy SQLite file that is not ours must be neither used nor changed, and not treated as
// damaged either, by the game as well as by the save commands.
TEST_F(SaveCommandTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
    fs::create_directories(data_);
    const fs::path db = data_ / "prefs.db";
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('keep');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closing the connection completes the file, so the bytes read next are its final state.
        sqlite3_close(other);
    }
    const std::string bytes = ReadFile(db);
    ASSERT_FALSE(bytes.empty());
    for (const char* cmd : {"--headless --seconds 1", "save export", "save recover 1", "save import -"}) {
        const Outcome r = Game(cmd, std::string(cmd) == "save import -" ? "{}" : "");
        EXPECT_NE(r.rc, 0) << cmd;
        if (std::string(cmd) != "save import -") { // refused for its JSON first
            EXPECT_NE(r.err.find(db.string()), std::string::npos) << cmd << ": " << r.err;
        }
        // This is SQLite's text for its success code. It would appear if the refusal, which is the
        // game's own decision, were reported as an SQLite error.
        EXPECT_EQ(r.err.find("not an error"), std::string::npos) << cmd << ": " << r.err;
        EXPECT_EQ(ReadFile(db), bytes) << cmd;
        // A log file beside the database would show that it had been opened for writing in
        // SQLite's write-ahead mode, even with the main file unchanged.
        EXPECT_FALSE(fs::exists(data_ / "prefs.db-wal")) << cmd;
    }
    EXPECT_NE(Game("--headless --seconds 1").err.find("another program"), std::string::npos);
}

// A record brought in with `save import`: every inventory place taken and three items waiting. On the real
// scenes, through the pointer: a sale lets the first waiting item in, a helmet dragged onto its place and
// a sword worn from its panel reach the stats sheet and the battle's tap damage, the forge turns ore into
// a helmet; `save export` then shows the places, the counts and the queue, and the reference decoder
// reads the stored record as we do.
TEST_F(SaveCommandTest, ImportedInventoryPlayedOnTheScenesComesBackOutOfExport) {
    // Item numbers, used in two ways: as values in the places and the queue, and as indexes into
    // the counts.
    constexpr int kHelmet = 1, kSword = 5, kOre = 81, kPotion = 101;
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    json doc = json::parse(Game("save export").out);
    std::vector<int> places(17, 0);
    places[7] = kOre;
    // Even places get item 101 and odd ones 102, four of each. With the ore in place 7 and the
    // sword in 16, no place from 7 to 16 is free, so the queue cannot move by itself.
    for (int p = 8; p < 16; ++p)
        places[static_cast<std::size_t>(p)] = kPotion + (p % 2);
    places[16] = kSword;
    // Counts go by item number, not by place: the 30 ore stand at index 81, not at place 7.
    std::vector<int> counts(180, 0);
    counts[kOre] = 30;
    counts[kPotion] = 4;
    counts[kPotion + 1] = 4;
    counts[kPotion + 2] = 2; // a waiting stack keeps its count
    doc["savedItems"] = places;
    doc["savedCount"] = counts;
    doc["cachedItems"] = {kHelmet, kSword, kPotion + 2};
    doc["keyInt"]["CharacterOnce"] = 1;
    doc["keyInt"]["Languague"] = 1;
    const Outcome imp = Game("save import -", doc.dump());
    ASSERT_EQ(imp.rc, 0) << imp.err;

    {
        // The game runs inside the test process for this part. The block ends before `save export`
        // is started, so the boot object and the engine are gone by the time the child opens the
        // folder.
        GameBoot boot(data_);
        eng::HeadlessEngine he;
        // A fixed seed makes the random draws the same in every run of the test.
        eng::Random rng{7};
        eng::ScopedDefaultRandom scoped{rng};
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he.scenes(), content);
        BootPersistentObjects(he.engine(), *content);
        // Taken only after the persistent objects are booted, because the pointer is dereferenced
        // here.
        InventorySaver& inv = *InventorySaver::inv;
        auto load = [&](int scene) {
            he.scenes().LoadSceneNow(scene);
            he.RunFor(1.1); // the fade takes the taps until it is done
        };
        // Fails with the control's name when it is missing or hidden. The assertion returns from
        // the lambda only, so the test goes on after it. The extra frame lets the scene handle the
        // tap before anything is checked.
        auto tap = [&](eng::GameObject* control) {
            ASSERT_TRUE(control && control->activeInHierarchy()) << (control ? control->name : "nothing");
            eng::TestInput::Tap(control);
            he.Frame();
        };
        // Looks in the live save data and not at what the scene draws, so these checks hold
        // whatever the display shows.
        auto place = [&](int p) { return inv.saveData.savedItems[p]; };

        load(CharacterScene::kIndex);
        CharacterScene* c = CharacterScene::Find();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->waitingText->text, "+3 waiting");
        // The sword of place 16 sold through its panel: the waiting helmet takes the place.
        tap(c->Place(16));
        tap(c->panels.sellPicked->gameObject());
        // The helmet is first in the queue of helmet, sword and potion, so it is the one let in
        // and two remain.
        EXPECT_EQ(place(16), kHelmet);
        EXPECT_EQ(c->waitingText->text, "+2 waiting");
        // The helmet dragged onto its equipment place; the sheet shows its health.
        eng::TestInput::Drag(c->Place(16), c->Place(0), 12, &he.engine());
        he.Frame();
        EXPECT_EQ(place(0), kHelmet);
        // The expected text comes from the item's own data, so a change of the item's figures does
        // not break the test.
        const std::string health = inv.allItems[kHelmet].stats.health;
        EXPECT_NE(c->cfs->statsText[0]->text.find("+ " + health), std::string::npos)
            << c->cfs->statsText[0]->text;
        // Opened again, the freed place takes the waiting sword; it is worn from its panel.
        load(CharacterScene::kIndex);
        // Looked up again because the load replaced the scene: the earlier pointer leads to the
        // old one and must not be used.
        c = CharacterScene::Find();
        EXPECT_EQ(place(16), kSword);
        tap(c->Place(16));
        tap(c->panels.pickBtn->gameObject());
        EXPECT_EQ(place(4), kSword);
        const std::string damage = inv.allItems[kSword].stats.damage;
        EXPECT_NE(c->cfs->statsText[1]->text.find("+ " + damage), std::string::npos)
            << c->cfs->statsText[1]->text;

        load(BattleScene::kIndex);
        // The worn sword is the only source of damage here, so the battle's armour damage must
        // equal the sword's figure exactly.
        ASSERT_NE(BattleScene::Find(), nullptr);
        EXPECT_EQ(BattleScene::Find()->em->armorDamage, BigAmount::Parse(damage))
            << "the tap carries the sword";

        // The forge: a copper helmet for 10 of the 30 ore, in the first free place.
        load(ForgeScene::kIndex);
        ForgeScene* f = ForgeScene::Find();
        ASSERT_NE(f, nullptr);
        tap(f->recipeRows[0].get());
        tap(f->craftButton->gameObject());
        // Wearing the sword left place 16 free, and places 7 to 15 are still full, so the new
        // helmet lands there.
        EXPECT_EQ(place(16), kHelmet);
        tap(f->crafted.get());
        tap(f->homeButton.get()); // home saves before the scene changes
        he.RunFor(2.0);
        he.engine().SendApplicationQuit();
    }

    const Outcome exp = Game("save export");
    ASSERT_EQ(exp.rc, 0) << exp.err;
    const json out = json::parse(exp.out);
    // Starts from the imported places and changes only three of them, so an item moved by accident
    // anywhere else would show.
    std::vector<int> wantPlaces = places;
    wantPlaces[0] = kHelmet;
    wantPlaces[4] = kSword;
    wantPlaces[16] = kHelmet;
    EXPECT_EQ(out["savedItems"], json(wantPlaces));
    EXPECT_EQ(out["cachedItems"], json({kPotion + 2})) << "the potion still waits";
    // The recipe used 10 of the 30 ore. The other counts checked here belong to potions that
    // nothing in the play touched, one of them still in the queue.
    EXPECT_EQ(out["savedCount"][kOre], 20);
    EXPECT_EQ(out["savedCount"][kPotion], 4);
    EXPECT_EQ(out["savedCount"][kPotion + 2], 2);
    const Outcome peer = Peer(StoredRecord());
    ASSERT_EQ(peer.rc, 0) << peer.err;
    EXPECT_EQ(peer.out, exp.out);
}

} // namespace
