#pragma once
// The string-keyed preference store the save record lives in.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A store that cannot be opened or written. The message names the file.
class PrefsError : public std::runtime_error {
  public:
    // Damaged: the file cannot be read as a store; Foreign: it is another program's database.
    enum class Cause { Other, Damaged, Foreign };
    explicit PrefsError(const std::string& message, Cause cause = Cause::Other)
        : std::runtime_error(message), cause_(cause) {}
    Cause cause() const { return cause_; }

  private:
    Cause cause_;
};

class IPrefs {
  public:
    virtual ~IPrefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The value under key, or def when the key is absent.
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes every change since the last flush durable, all or nothing.
    virtual void Flush() = 0;
};

// Changes made since the last flush, shared by both stores: value, or nullopt for a deletion.
using PendingPrefs = std::map<std::string, std::optional<std::string>>;

// In-memory store for tests. It keeps flushed and pending changes apart so a test can check
// what would have survived a crash.
class MemoryPrefs final : public IPrefs {
  public:
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override;

    // What a restart would see: the values as of the last flush.
    const std::map<std::string, std::string>& Flushed() const { return flushed_; }
    int FlushCount() const { return flushCount_; }
    bool HasPendingChanges() const { return !pending_.empty(); }

  private:
    std::map<std::string, std::string> flushed_;
    PendingPrefs pending_;
    int flushCount_ = 0;
};

// The store on disk: an SQLite file with table prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL),
// write-ahead journal and full sync. Set and delete are buffered in memory (reads see them);
// Flush writes them all in one transaction.
class SqlitePrefs final : public IPrefs {
  public:
    static constexpr const char* FileName = "prefs.db";

    // ReadOnly: never creates, changes or journals anything (for reading out a store that is
    // read-only, or that belongs to a running game); Flush then fails.
    enum class Mode { ReadWrite, ReadOnly };

    // Opens the store file, creating it only when no file exists at that path (read-write). An
    // existing file that is not a store (not a database, wrong schema, unreadable) is never
    // replaced nor changed: the constructor throws PrefsError naming the file and what to do.
    explicit SqlitePrefs(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
    // Opens <dataDir>/prefs.db.
    static SqlitePrefs InDataDir(const std::filesystem::path& dataDir) {
        return SqlitePrefs(dataDir / FileName);
    }

    SqlitePrefs(SqlitePrefs&& other) noexcept;
    SqlitePrefs& operator=(SqlitePrefs&&) = delete;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    // Flushes pending changes on a best-effort basis (a failure is reported on stderr).
    ~SqlitePrefs() override;

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Throws PrefsError if the write fails; the changes then stay pending, so a later flush
    // can retry them, and the file keeps its previous contents.
    void Flush() override;

    const std::filesystem::path& File() const { return file_; }
    // The stored keys that start with prefix, in order (pending changes not included).
    std::vector<std::string> KeysStartingWith(const std::string& prefix) const;
    bool HasPendingChanges() const { return !pending_.empty(); }

  private:
    std::optional<std::string> ReadStored(const std::string& key) const;
    [[noreturn]] void Fail(const std::string& what, PrefsError::Cause cause = PrefsError::Cause::Other) const;
    // SQLite's own reason for the last failure, as " (...)", or empty when it says nothing useful.
    std::string Reason() const;
    bool ReadsSchema() const;
    void Close() noexcept;

    std::filesystem::path file_;
    bool readOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    PendingPrefs pending_;
};

} // namespace eng
