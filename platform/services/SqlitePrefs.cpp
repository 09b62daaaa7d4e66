/*
 * Keeps string preferences in one table of an SQLite file and buffers changes in memory. The
 * constructor checks that the file is a readable database of the right shape before it switches
 * the journal or creates the table. SetString and DeleteKey touch only pending_; HasKey and
 * GetString look there first, then in the table. Flush writes the buffer in one transaction, and
 * the destructor flushes what is left before Close.
 */
#include "platform/services/Prefs.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <system_error>
#include <utility>

namespace eng {
namespace {

namespace fs = std::filesystem;

// A read-only file in a read-only folder cannot get the shared-memory file a write-ahead journal
// reads through; opened as immutable, SQLite reads the file as it is. Only for a folder we hold.
std::string ImmutableUri(const fs::path& p) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file:";
    // Encoding the other bytes keeps a question mark in a folder name from starting the query:
    // /tmp/my prefs becomes file:/tmp/my%20prefs?immutable=1. The bytes are unsigned because
    // isalnum and the hex index need non-negative values.
    for (unsigned char c : fs::absolute(p).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?immutable=1";
}

bool PathIsAbsent(const fs::path& p) {
    std::error_code ec;
    // A symlink is not followed, so one with a missing target counts as present and no file is
    // created through it. Other errors also give false.
    return fs::symlink_status(p, ec).type() == fs::file_type::not_found;
}

} // namespace

void SqlitePrefs::Fail(const std::string& what, PrefsError::Cause cause) const {
    throw PrefsError("preference store " + file_.string() + " " + what, cause);
}

// Call it right after the failure, as a later SQLite call on db_ may replace the error.
std::string SqlitePrefs::Reason() const {
    // sqlite3_errmsg says "not an error" after a success and "unable to open database file" for
    // a dozen causes: only a real, specific reason is worth repeating.
    if (!db_) return {};
    const int code = sqlite3_errcode(db_);
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE || code == SQLITE_CANTOPEN) return {};
    return std::string(" (") + sqlite3_errmsg(db_) + ")";
}

SqlitePrefs::SqlitePrefs(const fs::path& file, Mode mode) : file_(file), readOnly_(mode == Mode::ReadOnly) {
    std::error_code ec;
    if (fs::is_directory(file_, ec))
        Fail("is a folder, not a preference store file; move it away or pass another --data-dir");

    // Open an existing file without the create flag so that nothing ever replaces it; create
    // only when there is no file at all.
    const std::string name = file_.string();
    const int access = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(name.c_str(), &db_, access, nullptr);
    // Opening does not read the file, so a store whose journal cannot be used fails only at its
    // first read; hence the trial read before the second way of opening.
    if (readOnly_ && rc == SQLITE_OK && !ReadsSchema()) {
        sqlite3_close(db_);
        db_ = nullptr;
        rc = sqlite3_open_v2(ImmutableUri(file_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    }
    if (rc != SQLITE_OK && !readOnly_ && PathIsAbsent(file_)) {
        // A failed open can still leave a handle, which must be closed before db_ is reused.
        sqlite3_close(db_);
        db_ = nullptr;
        rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    try {
        if (rc != SQLITE_OK)
            Fail("cannot be opened" + Reason() + "; check that it and its folder exist and may be read" +
                 (readOnly_ ? std::string() : " and written"));
        // Asked for read and write, SQLite may open a protected file read-only and still report
        // success.
        if (!readOnly_ && sqlite3_db_readonly(db_, "main") == 1)
            Fail("cannot be written (the file or its folder is read-only); make them writable (chmod u+w) to "
                 "play, or read the record out with `tapforge save export`");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);

        // The first real read: fails here for a file that is not a database. Nothing is written
        // before the file has shown that it is ours.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &st, nullptr) != SQLITE_OK ||
            (rc = sqlite3_step(st)) != SQLITE_ROW) {
            // Taken before finalizing, which may change the error; finalizing a null st does
            // nothing.
            const std::string reason = Reason();
            sqlite3_finalize(st);
            Fail(
                "cannot be read as a preference store" + reason +
                    "; it may be damaged. `tapforge save recover` lists the copies of the record that can be "
                    "restored",
                PrefsError::Cause::Damaged);
        }
        sqlite3_finalize(st);

        // A database with other tables but no prefs table belongs to something else.
        const char* countSql =
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'),"
            " (SELECT count(*) FROM sqlite_master)";
        if (sqlite3_prepare_v2(db_, countSql, -1, &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) != SQLITE_ROW) {
            const std::string reason = Reason();
            sqlite3_finalize(st);
            Fail(
                "cannot read its list of tables" + reason +
                    "; it may be damaged. `tapforge save recover` lists the copies of the record that can be "
                    "restored",
                PrefsError::Cause::Damaged);
        }
        // A new file gives 0 and 0, a store made here 1 and 2 (the text primary key brings an
        // index), and a file with three unrelated tables 0 and 3.
        const int hasPrefs = sqlite3_column_int(st, 0);
        const int objects = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        // An empty database passes only for writing, where the table is created below.
        if (!hasPrefs && (objects != 0 || readOnly_))
            Fail(objects != 0
                     ? "is a database of another program (it has no prefs table); it was left as it is. "
                       "Move it away, or pass another --data-dir"
                     : "holds no preference table yet",
                 objects != 0 ? PrefsError::Cause::Foreign : PrefsError::Cause::Other);

        // Switching to WAL changes the file itself, so it waits until the ownership check has
        // passed. The sync setting belongs to the connection and is set at each writable open.
        if (!readOnly_) {
            if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
                Fail("cannot switch to a write-ahead journal" + Reason() +
                     "; check that its folder is writable and has free space");
            if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
                Fail("cannot set full sync" + Reason());
            if (!hasPrefs &&
                sqlite3_exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                             nullptr, nullptr) != SQLITE_OK)
                Fail("cannot create the prefs table" + Reason() +
                     "; check that its folder is writable and has free space");
        }

        // Preparing these also checks the columns and the key constraint the upsert needs.
        if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select_, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(db_, "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key", -1, &keys_,
                               nullptr) != SQLITE_OK ||
            (!readOnly_ && (sqlite3_prepare_v2(db_,
                                               "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                                               " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                               -1, &upsert_, nullptr) != SQLITE_OK ||
                            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_,
                                               nullptr) != SQLITE_OK)))
            Fail("has a prefs table of the wrong shape (another program's?); it was left as it is. Move it "
                 "away, "
                 "or pass another --data-dir",
                 PrefsError::Cause::Foreign);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle and statements are
        // released here.
        Close();
        throw;
    }
}

bool SqlitePrefs::ReadsSchema() const {
    sqlite3_stmt* st = nullptr;
    const bool ok = sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return ok;
}

std::vector<std::string> SqlitePrefs::KeysStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    sqlite3_reset(keys_);
    sqlite3_bind_text(keys_, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        // The length comes from sqlite3_column_bytes, so a key holding a zero byte is kept whole.
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(keys_, 0)));
        // Keys come in byte order, so matches stand together: for prefix a. the rows a.x and a.y
        // are taken and b ends the walk. rc is then still SQLITE_ROW, which the check below
        // accepts.
        if (key.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(std::move(key));
    }
    sqlite3_reset(keys_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail("cannot list its keys" + Reason() + "; it may be damaged");
    return out;
}

// The emptied handles keep the destructor of other from flushing or closing what now belongs here.
SqlitePrefs::SqlitePrefs(SqlitePrefs&& other) noexcept
    : file_(std::move(other.file_)), readOnly_(other.readOnly_), db_(std::exchange(other.db_, nullptr)),
      select_(std::exchange(other.select_, nullptr)), keys_(std::exchange(other.keys_, nullptr)),
      upsert_(std::exchange(other.upsert_, nullptr)), delete_(std::exchange(other.delete_, nullptr)),
      pending_(std::move(other.pending_)) {
    other.pending_.clear();
}

// An exception leaving a destructor would end the program, so a failed last flush is only printed.
SqlitePrefs::~SqlitePrefs() {
    if (db_ && !pending_.empty()) {
        try {
            Flush();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
    Close();
}

// Statements go first because sqlite3_close refuses a connection that still has some. Nulling the
// members lets it run twice or on a moved-from store.
void SqlitePrefs::Close() noexcept {
    sqlite3_finalize(select_);
    sqlite3_finalize(keys_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = keys_ = upsert_ = delete_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// No value means no such row, unlike a stored empty string. The text is copied before the reset,
// which makes SQLite's pointer invalid.
std::optional<std::string> SqlitePrefs::ReadStored(const std::string& key) const {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    std::optional<std::string> out;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        out.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
    }
    sqlite3_reset(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail("cannot read key \"" + key + "\"" + Reason() +
             "; it may be damaged. `tapforge save recover` lists the copies of the record that can be "
             "restored");
    return out;
}

bool SqlitePrefs::HasKey(const std::string& key) const {
    // An entry without a value is a pending deletion and hides the stored row.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    return ReadStored(key).has_value();
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& def) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second ? *it->second : def;
    auto stored = ReadStored(key);
    return stored ? std::move(*stored) : def;
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    // One entry per key, so the last change wins: setting a to 1, then to 2, then deleting it
    // leaves one deletion for Flush.
    pending_[key] = value;
}
void SqlitePrefs::DeleteKey(const std::string& key) {
    pending_[key] = std::nullopt;
}

// Stores all pending changes or none; if it throws, pending_ is kept and a later Flush tries them
// again.
void SqlitePrefs::Flush() {
    if (pending_.empty()) return;
    if (readOnly_) Fail("was opened only for reading; nothing was written");
    // IMMEDIATE takes the write lock now, waiting up to the 5000 ms set at opening, so another
    // writer cannot stop the changes halfway.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot start writing" + Reason() + "; check that it is writable and its disk has free space");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* st = value ? upsert_ : delete_;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) sqlite3_bind_text(st, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            // Copied first, as the rollback replaces it.
            const std::string msg = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw PrefsError("preference store " + file_.string() + " cannot write key \"" + key + "\" (" +
                             msg + "); check that it is writable and its disk has free space");
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(db_);
        // A failed COMMIT may leave the transaction open, and then the next BEGIN would fail.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw PrefsError("preference store " + file_.string() + " cannot commit (" + msg +
                         "); check that it is writable and its disk has free space");
    }
    pending_.clear();
}

} // namespace eng
