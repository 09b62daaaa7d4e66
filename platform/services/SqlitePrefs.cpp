#include "platform/services/Prefs.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>
#include <utility>

namespace eng {
namespace {

namespace fs = std::filesystem;

bool PathIsAbsent(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::not_found;
}

} // namespace

void SqlitePrefs::Fail(const std::string& what) const {
    std::string msg = "preference store " + file_.string() + ": " + what;
    if (db_) msg += std::string(" (") + sqlite3_errmsg(db_) + ")";
    throw PrefsError(msg);
}

SqlitePrefs::SqlitePrefs(const fs::path& file) : file_(file) {
    std::error_code ec;
    if (fs::is_directory(file_, ec)) Fail("is a folder, not a preference store file");

    // Open an existing file without the create flag so that nothing ever replaces it; create
    // only when there is no file at all.
    const std::string name = file_.string();
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK && PathIsAbsent(file_)) {
        sqlite3_close(db_);
        db_ = nullptr;
        rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    try {
        if (rc != SQLITE_OK) Fail("cannot be opened");
        if (sqlite3_db_readonly(db_, "main") == 1) Fail("cannot be written (read-only file)");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);

        // The first real read: fails here for a file that is not a database.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            Fail("is not a readable preference store");
        }
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) Fail("is not a readable preference store");

        // A database with other tables but no prefs table belongs to something else.
        const char* countSql =
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'),"
            " (SELECT count(*) FROM sqlite_master)";
        if (sqlite3_prepare_v2(db_, countSql, -1, &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_finalize(st);
            Fail("cannot read its schema");
        }
        const int hasPrefs = sqlite3_column_int(st, 0);
        const int objects = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);

        if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail("cannot switch to write-ahead journal");
        if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail("cannot set full sync");

        if (!hasPrefs) {
            if (objects != 0) Fail("is a database without a prefs table; refusing to use it");
            if (sqlite3_exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                             nullptr, nullptr) != SQLITE_OK)
                Fail("cannot create the prefs table");
        }

        // Preparing these also checks the columns and the key constraint the upsert needs.
        if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select_, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                               " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) != SQLITE_OK)
            Fail("has a prefs table of the wrong shape");
    } catch (...) {
        Close();
        throw;
    }
}

SqlitePrefs::SqlitePrefs(SqlitePrefs&& other) noexcept
    : file_(std::move(other.file_)), db_(std::exchange(other.db_, nullptr)),
      select_(std::exchange(other.select_, nullptr)), upsert_(std::exchange(other.upsert_, nullptr)),
      delete_(std::exchange(other.delete_, nullptr)), pending_(std::move(other.pending_)) {
    other.pending_.clear();
}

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

void SqlitePrefs::Close() noexcept {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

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
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read key \"" + key + "\"");
    return out;
}

bool SqlitePrefs::HasKey(const std::string& key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    return ReadStored(key).has_value();
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& def) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second ? *it->second : def;
    auto stored = ReadStored(key);
    return stored ? std::move(*stored) : def;
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    pending_[key] = value;
}
void SqlitePrefs::DeleteKey(const std::string& key) {
    pending_[key] = std::nullopt;
}

void SqlitePrefs::Flush() {
    if (pending_.empty()) return;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot start writing");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* st = value ? upsert_ : delete_;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) sqlite3_bind_text(st, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            const std::string msg = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw PrefsError("preference store " + file_.string() + ": cannot write key \"" + key + "\" (" +
                             msg + ")");
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw PrefsError("preference store " + file_.string() + ": cannot commit (" + msg + ")");
    }
    pending_.clear();
}

} // namespace eng
