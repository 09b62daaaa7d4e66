/*
 * Checks the key-value preference stores, one in memory and one in an SQLite file. Changes collect
 * as pending, reads see them at once, and Flush makes them permanent as one unit. A shared suite
 * runs the same steps on both stores; the SQLite tests then reopen the file, look at it through
 * plain SQLite calls, and offer it files it must refuse. The last two tests break a flush, by a
 * trigger and by killing the writer, to show that it takes effect completely or not at all.
 */
#include "platform/services/Prefs.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::IPrefs;
using eng::MemoryPrefs;
using eng::PrefsError;
using eng::SqlitePrefs;

namespace {

// Behaviour both stores share, run against each.
template <class T> struct StoreMaker;
template <> struct StoreMaker<MemoryPrefs> {
    std::unique_ptr<IPrefs> Make() { return std::make_unique<MemoryPrefs>(); }
};
template <> struct StoreMaker<SqlitePrefs> {
    // Held by the maker and not by the store, so the folder outlives each store that a test body
    // makes in it.
    TempDir dir;
    std::unique_ptr<IPrefs> Make() { return std::make_unique<SqlitePrefs>(dir.path() / "prefs.db"); }
};

// gtest builds a new fixture for each test, so every test starts with an empty store of its own.
template <class T> class PrefsContract : public ::testing::Test {
  protected:
    StoreMaker<T> maker;
};
using Stores = ::testing::Types<MemoryPrefs, SqlitePrefs>;
TYPED_TEST_SUITE(PrefsContract, Stores);

} // namespace

TYPED_TEST(PrefsContract, ReadsSeePendingAndFlushedChanges) {
    // The fixture base depends on the template parameter, so its members are found only through
    // this->.
    auto p = this->maker.Make();
    EXPECT_FALSE(p->HasKey("Gold"));
    EXPECT_EQ(p->GetString("Gold", "0"), "0");

    p->SetString("Gold", "100");
    p->SetString("Empty", "");
    EXPECT_TRUE(p->HasKey("Gold"));
    EXPECT_EQ(p->GetString("Gold", "0"), "100");
    EXPECT_TRUE(p->HasKey("Empty")); // an empty value is still a value
    EXPECT_EQ(p->GetString("Empty", "def"), "");

    p->Flush();
    EXPECT_EQ(p->GetString("Gold"), "100");
    p->SetString("Gold", "250");
    EXPECT_EQ(p->GetString("Gold"), "250");
    // "Gold" is already flushed here, so the pending delete has to hide the saved value until the
    // next flush removes it.
    p->DeleteKey("Gold");
    EXPECT_FALSE(p->HasKey("Gold"));
    EXPECT_EQ(p->GetString("Gold", "none"), "none");
    p->Flush();
    EXPECT_FALSE(p->HasKey("Gold"));
    p->SetString("Gold", "1"); // set again after a flushed delete
    EXPECT_EQ(p->GetString("Gold"), "1");
    // Deleting an unknown key is no error, and flushing that delete must neither create the key
    // nor disturb others.
    p->DeleteKey("Never there");
    p->Flush();
    EXPECT_EQ(p->GetString("Gold"), "1");
    EXPECT_FALSE(p->HasKey("Never there"));
}

TEST(MemoryPrefs, OnlyFlushedValuesWouldSurviveARestart) {
    MemoryPrefs p;
    p.SetString("a", "1");
    EXPECT_TRUE(p.Flushed().empty());
    EXPECT_TRUE(p.HasPendingChanges());
    p.Flush();
    // These two changes stay pending: Flushed() still shows the old "a" and no "b" until the
    // second flush applies the delete and the insert together.
    p.DeleteKey("a");
    p.SetString("b", "2");
    EXPECT_EQ(p.Flushed().at("a"), "1");
    EXPECT_EQ(p.Flushed().count("b"), 0u);
    p.Flush();
    EXPECT_EQ(p.Flushed(), (std::map<std::string, std::string>{{"b", "2"}}));
    EXPECT_EQ(p.FlushCount(), 2);
}

TEST(SqlitePrefs, FlushedValuesSurviveReopeningAndTextIsStoredVerbatim) {
    TempDir dir;
    // Pasted into an SQL statement, this key would close the literal and drop the table. It has to
    // come back as ordinary text.
    const std::string tricky = "'); DROP TABLE prefs; --";
    const std::string unicode = "Имя героя ✓";
    const std::string big(300'000, 'Q');
    {
        auto p = SqlitePrefs::InDataDir(dir.path());
        EXPECT_EQ(p.File(), dir.path() / "prefs.db");
        p.SetString(tricky, unicode);
        p.SetString("big", big);
        p.SetString("gone", "x");
        p.Flush();
        // "gone" was saved by the first flush, so this second flush has to remove an existing row
        // and not merely forget a pending value.
        p.DeleteKey("gone");
        p.Flush();
        EXPECT_FALSE(p.HasPendingChanges());
    }
    SqlitePrefs again(dir.path() / "prefs.db");
    EXPECT_EQ(again.GetString(tricky), unicode);
    EXPECT_EQ(again.GetString("big"), big);
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST(SqlitePrefs, StoreUsesWriteAheadJournalAndTheDocumentedTable) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        // The inner scope closes the store before the file is examined through a separate
        // connection.
        SqlitePrefs p(file);
        p.SetString("k", "v");
        p.Flush();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Write-ahead mode is recorded in the database file itself, so a new connection reports what
    // the store had set.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "k");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "v");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs SQL through its own connection. It creates foreign databases and also changes a file that a
// store holds open. An ASSERT here leaves this helper only; the calling test goes on.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Kills the writer process however the test leaves its scope.
struct ChildGuard {
    // Set to 0 once the child has been reaped, since the system may then give the same id to an
    // unrelated process.
    pid_t pid;
    ~ChildGuard() {
        if (pid > 0) {
            // SIGKILL cannot be caught, so the wait that follows will end and leave no zombie
            // process.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Opening must fail in the constructor, before any value is read or written, and the message must
// contain the file's path.
void ExpectRefused(const fs::path& file) {
    try {
        SqlitePrefs p(file);
        ADD_FAILURE() << "opened " << file;
    } catch (const PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

} // namespace

TEST(SqlitePrefs, RefusesFilesThatAreNotItsStoreAndLeavesThemUntouched) {
    TempDir dir;
    // Not a database at all: the user's bytes must survive the attempt.
    const fs::path junk = dir.path() / "junk.db";
    const std::string junkBytes = "this is the user's old save, not a database\n" + std::string(5000, '\x7f');
    std::ofstream(junk, std::ios::binary) << junkBytes;
    ExpectRefused(junk);
    EXPECT_EQ(ReadAll(junk), junkBytes);

    // A database of something else.
    const fs::path other = dir.path() / "other.db";
    MakeDatabase(other, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('keep me');");
    ExpectRefused(other);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    // Succeeds only if the notes table still exists.
    EXPECT_EQ(sqlite3_exec(db, "SELECT body FROM notes", nullptr, nullptr, nullptr), SQLITE_OK);
    // Starts at -1 so that a failed count query is not mistaken for "no prefs table".
    int prefsTables = -1;
    auto readInt = [](void* out, int, char** v, char**) {
        *static_cast<int*>(out) = std::atoi(v[0]);
        // A non-zero return would make SQLite abort the query.
        return 0;
    };
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", readInt, &prefsTables,
                 nullptr);
    EXPECT_EQ(prefsTables, 0);
    sqlite3_close(db);

    // A prefs table of the wrong shape (no key constraint, missing value column).
    const fs::path wrong = dir.path() / "wrong.db";
    // The table name alone is not enough to accept a file: the columns have to match as well.
    MakeDatabase(wrong, "CREATE TABLE prefs(name TEXT, data BLOB);");
    ExpectRefused(wrong);

    // A folder where the file should be, and a file whose folder does not exist.
    fs::create_directory(dir.path() / "prefs.db");
    ExpectRefused(dir.path() / "prefs.db");
    // The store does not create missing parent folders.
    ExpectRefused(dir.path() / "missing" / "prefs.db");
}

TEST(SqlitePrefs, RefusesAFileItMayNotReadOrWrite) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        SqlitePrefs p(file);
        p.SetString("k", "v");
        p.Flush();
    }
    // A file that can be read but not written is refused on opening, so the problem does not first
    // appear at a later flush.
    fs::permissions(file, fs::perms::owner_read);
    ExpectRefused(file);
    fs::permissions(file, fs::perms::none);
    ExpectRefused(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // With access restored the old value is still there, so the refused attempts did not damage
    // the file.
    EXPECT_EQ(SqlitePrefs(file).GetString("k"), "v");
}

TEST(SqlitePrefs, AnEmptyFileBecomesANewStore) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // SQLite treats a zero-length file as an empty database, so unlike the junk file it holds
    // nothing that could be lost.
    std::ofstream(file).close();
    SqlitePrefs p(file);
    p.SetString("k", "v");
    p.Flush();
    EXPECT_EQ(SqlitePrefs(file).GetString("k"), "v");
}

// A write refused half-way through a flush (here by a trigger) must leave the file as it was
// and keep every change pending, so the next flush can still save them all.
TEST(SqlitePrefs, AFailedFlushWritesNothingAndKeepsTheChangesPending) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    SqlitePrefs p(file);
    p.SetString("a_first", "old");
    p.Flush();
    // RAISE(ABORT) undoes the failing statement but keeps earlier ones in the same transaction.
    // The flush therefore has to roll back itself, or "a_first" could still reach the file.
    MakeDatabase(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    p.SetString("a_first", "new"); // written before the refused key
    p.SetString("poison", "x");
    p.SetString("z_last", "new");
    EXPECT_THROW(p.Flush(), PrefsError);
    EXPECT_TRUE(p.HasPendingChanges());
    EXPECT_EQ(p.GetString("a_first"), "new");
    {
        // A second store sees what is committed in the file, while p above answers from its
        // pending changes.
        SqlitePrefs other(file);
        EXPECT_EQ(other.GetString("a_first"), "old");
        EXPECT_FALSE(other.HasKey("z_last"));
    }
    MakeDatabase(file, "DROP TRIGGER refuse;");
    // No value is set again before this call, so everything saved now comes from the changes kept
    // after the failure.
    p.Flush();
    SqlitePrefs after(file);
    EXPECT_EQ(after.GetString("a_first"), "new");
    EXPECT_EQ(after.GetString("poison"), "x");
    EXPECT_EQ(after.GetString("z_last"), "new");
}

// A writer that flushes whole generations of keys in a loop is killed at various moments.
// Reopening must show one complete generation, at least as new as the last one it reported.
TEST(SqlitePrefs, KillDuringFlushLeavesTheOldOrTheNewSetNeverAMix) {
    constexpr int kKeys = 40;
    // Delays in microseconds after the third report, spread so that the kill can land at different
    // stages of a later flush.
    const int killAfterMicros[] = {0, 150, 700, 2000, 6000};
    for (int wait : killAfterMicros) {
        SCOPED_TRACE(wait);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.db";
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            try {
                SqlitePrefs p(file);
                for (int gen = 1;; ++gen) {
                    for (int k = 0; k < kKeys; ++k)
                        p.SetString("key" + std::to_string(k), std::to_string(gen) + std::string(200, 'x'));
                    p.Flush();
                    // The report is sent after Flush returns, so each number read by the parent
                    // stands for a finished flush. _exit skips destructors and exit handlers,
                    // which matters because the forked child holds copies of the parent's test
                    // state and temporary folder.
                    if (write(pipeFd[1], &gen, sizeof gen) != sizeof gen) _exit(3);
                }
            } catch (...) {
                _exit(2);
            }
        }
        // With the parent's copy of the write end open, the draining loop below would not see end
        // of file after the child's death and would block.
        close(pipeFd[1]);
        // Set up before the first check that can leave the test early, since otherwise the endless
        // writer would keep running.
        ChildGuard guard{child};
        int reported = 0;
        // Three reports prove that the store exists and the writer is in its loop before the delay
        // starts.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(read(pipeFd[0], &reported, sizeof reported), (ssize_t)sizeof reported);
        usleep(static_cast<useconds_t>(wait));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        guard.pid = 0;
        // An exit with code 2 or 3 means the writer itself failed, and then the kill proved
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;
        // Drain reports written before the kill: those flushes had returned.
        for (int g; read(pipeFd[0], &g, sizeof g) == (ssize_t)sizeof g;)
            reported = g;
        close(pipeFd[0]);

        SqlitePrefs reopened(file);
        const std::string first = reopened.GetString("key0", "missing");
        ASSERT_NE(first, "missing");
        // Each value is the generation number followed by 200 letters; stoi stops at the first
        // letter, so "7xxx" gives 7.
        const int gen = std::stoi(first);
        EXPECT_GE(gen, reported);
        // The kill may fall between a commit and its report. If 7 was the last report, the file
        // may hold 7 or 8, but no later generation.
        EXPECT_LE(gen, reported + 1);
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(reopened.GetString("key" + std::to_string(k), "missing"), first) << "key" << k;
    }
}
