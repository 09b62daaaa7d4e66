// End to end: the built game binary on a temporary data folder, checked with the independent
// decoder of the stored form.
#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "platform/services/DateTime.hpp"
#include "platform/services/Prefs.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kPeer = std::string(TAPFORGE_SHARED_DIR) + "/tools/nrbf-peer/nrbf-peer";

struct Outcome {
    int rc = -1;
    std::string out, err;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

class SaveCommandTest : public ::testing::Test {
  protected:
    SaveCommandTest() {
        const char* bin = std::getenv("TAPFORGE_BIN");
        bin_ = bin ? bin : "";
        root_ = fs::temp_directory_path() /
                ("tf-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        data_ = root_ / "data";
    }
    ~SaveCommandTest() override { fs::remove_all(root_); }

    void SetUp() override {
        if (bin_.empty()) GTEST_SKIP() << "TAPFORGE_BIN is not set (run through CTest)";
    }

    // A shell command; its standard error is collected apart.
    Outcome Shell(const std::string& cmd) {
        const fs::path errFile = root_ / "stderr.txt";
        Outcome r;
        FILE* p = popen((cmd + " 2>" + Quote(errFile.string())).c_str(), "r");
        if (!p) return r;
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            r.out.append(buf, n);
        const int status = pclose(p);
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = ReadFile(errFile);
        return r;
    }
    Outcome Game(const std::string& args, const std::string& input = "") {
        std::string cmd = Quote(bin_) + " --data-dir " + Quote(data_.string()) + " " + args;
        if (!input.empty()) {
            const fs::path in = root_ / "stdin.txt";
            std::ofstream(in, std::ios::binary) << input;
            cmd += " < " + Quote(in.string());
        }
        return Shell(cmd);
    }
    Outcome Peer(const std::string& base64) {
        const fs::path in = root_ / "peer-in.b64";
        std::ofstream(in, std::ios::binary) << base64;
        return Shell(Quote(kPeer) + " decode-save < " + Quote(in.string()));
    }
    std::string StoredRecord() {
        eng::SqlitePrefs prefs(data_ / "prefs.db");
        return prefs.GetString("OrrinGraphicsQualityZero", "");
    }

    std::string bin_;
    fs::path root_, data_;
};

TEST_F(SaveCommandTest, HeadlessRunOnAnEmptyFolderLeavesANewRecordTheReferenceDecoderReads) {
    const Outcome run = Game("--headless --seconds 3");
    ASSERT_EQ(run.rc, 0) << run.err;

    const std::string text = StoredRecord();
    ASSERT_FALSE(text.empty());
    const Outcome peer = Peer(text);
    ASSERT_EQ(peer.rc, 0) << peer.err;
    const json doc = json::parse(peer.out);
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
    EXPECT_EQ(raw.out, text + "\n");
}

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
    const Outcome noRecord = Game("save raw");
    EXPECT_NE(noRecord.rc, 0);
    EXPECT_NE(noRecord.err.find("holds no save record"), std::string::npos) << noRecord.err;
}

TEST_F(SaveCommandTest, ImportReplacesTheRecordAndKeepsTheOldOne) {
    ASSERT_EQ(Game("--headless --seconds 1").rc, 0);
    const std::string before = StoredRecord();
    json doc = json::parse(Game("save export").out);
    doc["keyInt"]["Level"] = 42;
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
    EXPECT_EQ(json::parse(peer.out), doc);

    int kept = 0;
    for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("before-import-", 0) == 0) {
            ++kept;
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
    EXPECT_EQ(kept, 2);
}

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
    tooBig["keyInt"]["Level"] = 2147483648LL;
    json missing = doc;
    missing.erase("savedCount");
    json shortCounts = doc;
    shortCounts["savedCount"].erase(179);
    json badPlace = doc;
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
    for (const auto& e : fs::directory_iterator(data_))
        EXPECT_NE(e.path().filename().string().rfind("before-import-", 0), 0u) << e.path();
    EXPECT_NE(Game("save import " + Quote((root_ / "nope.json").string())).rc, 0);
}

TEST_F(SaveCommandTest, UnreadableRecordIsKeptAndTheGameStartsANewOne) {
    fs::create_directories(data_);
    const std::string bad = "AAEAAAD/////AQAAAAAAAAAMAgAAAAlHYXJiYWdl";
    {
        eng::SqlitePrefs prefs(data_ / "prefs.db");
        prefs.SetString("OrrinGraphicsQualityZero", bad);
        prefs.Flush();
    }
    const Outcome exp = Game("save export");
    EXPECT_NE(exp.rc, 0);
    EXPECT_NE(exp.err.find("cannot be read"), std::string::npos) << exp.err;
    EXPECT_EQ(Game("save raw").out, bad + "\n");

    const Outcome run = Game("--headless --seconds 1");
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
    EXPECT_EQ(json::parse(peer.out)["savedCount"].size(), 180u);
}

} // namespace
