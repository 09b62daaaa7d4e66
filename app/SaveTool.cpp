/*
 * Carries out the `save` subcommands on the record stored in a data folder: printing it as JSON or
 * raw text, replacing it from JSON, and listing or restoring copies. InstallSaveCommand binds the
 * command line to a SaveTool and returns the runner that picks the method. Commands that only look
 * take the folder's lock for reading, and those that replace the record take it for writing. A
 * replacement keeps the old record in a file first, then sets the new text, and reports success
 * only after Flush. Results go to out and complaints to err, so printed data can be piped.
 */
#include "app/SaveTool.hpp"

#include "app/SaveCopies.hpp"
#include "core/InventorySaver.hpp"
#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "core/SaveRecordCheck.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DataDir.hpp"
#include "platform/services/DataFolderLock.hpp"
#include "platform/services/KeptCopies.hpp"
#include "platform/services/Prefs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordKey = InventorySaver::kRecordKey;
// Older copies of replaced records beyond this many are deleted after an import.
constexpr int kKeptImports = 10;

// The folder's lock, or nullopt after saying who holds it.
std::optional<eng::DataFolderLock> Lock(const fs::path& dir, bool readOnly, const char* command,
                                        std::ostream& err) {
    try {
        // Either kind of lock reports failure by throwing; here that becomes one message and
        // nullopt, which the callers turn into kFolderInUse.
        return readOnly ? eng::DataFolderLock::AcquireForReading(dir) : eng::DataFolderLock::Acquire(dir);
    } catch (const std::exception& e) {
        err << "tapforge save " << command << ": " << e.what() << '\n';
        return std::nullopt;
    }
}

// All of fd, or nullopt after saying why not. Stops reading at the limit, so an endless input
// (a device, a pipe that never closes its end) cannot fill the memory.
std::optional<std::string> ReadBounded(int fd, const std::string& source, std::ostream& err) {
    const char* prefix = "tapforge save import: ";
    struct stat st {};
    // Asks the open descriptor rather than a path, so standard input and a named file go through
    // the same checks.
    if (::fstat(fd, &st) != 0) {
        err << prefix << source << " cannot be read (" << std::strerror(errno)
            << "); give a JSON file or pipe one in; nothing was changed\n";
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        err << prefix << source << " is a folder, not a JSON file; nothing was changed\n";
        return std::nullopt;
    }
    // The shift by 20 turns bytes into whole megabytes. The text is built once because two places
    // below can need it.
    const std::string tooLarge = std::string(prefix) + source + " is larger than the " +
                                 std::to_string(SaveTool::kImportLimit >> 20) +
                                 " MB limit for a save record; nothing was changed\n";
    // Only a regular file has a size that can be judged beforehand, so one that is too large is
    // refused before a byte is read. Pipes and devices depend on the count kept in the loop.
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > SaveTool::kImportLimit) {
        err << tooLarge;
        return std::nullopt;
    }
    std::string text;
    char buf[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal can interrupt read before it delivers anything; that is no failure, and the
            // read is simply tried again.
            if (errno == EINTR) continue;
            err << prefix << source << " cannot be read (" << std::strerror(errno)
                << "); nothing was changed\n";
            return std::nullopt;
        }
        // Tested before appending, so text never grows past the limit. An input of exactly the
        // limit passes, and one byte more is refused.
        if (text.size() + static_cast<std::size_t>(n) > SaveTool::kImportLimit) {
            err << tooLarge;
            return std::nullopt;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

// The data folder and its store, only if both are already there: looking must not create them.
// The store of an existing data folder, opened under the folder's lock. Looking must not create
// anything, so a missing folder or store is only reported (failure 1); a folder another process
// holds gives failure kFolderInUse.
struct OpenedStore {
    // Declared before prefs, and members are destroyed in reverse order, so the store is closed
    // while the lock is still held.
    std::optional<eng::DataFolderLock> lock;
    std::unique_ptr<eng::SqlitePrefs> prefs; // null with failure 0: the store cannot be read (see problem)
    std::string problem;
    int failure = 0;
};

OpenedStore OpenExisting(const std::optional<fs::path>& cliDir, fs::path& dir, const char* command,
                         std::ostream& err) {
    OpenedStore opened;
    // Assumed failed until the lock is held, so the early returns below need only print their
    // message.
    opened.failure = 1;
    dir = eng::DataDir::Locate(cliDir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "tapforge save: no data folder at " << dir.string() << '\n';
        return opened;
    }
    const fs::path db = dir / eng::SqlitePrefs::FileName;
    if (!fs::is_regular_file(db, ec)) {
        err << "tapforge save: no saved game in " << dir.string() << " (" << db.filename().string()
            << " is missing)\n";
        return opened;
    }
    // Taken before the store is opened, so that the file is not read while another process holds
    // the folder for writing.
    opened.lock = Lock(dir, true, command, err);
    if (!opened.lock) {
        opened.failure = SaveTool::kFolderInUse;
        return opened;
    }
    // From here on the call counts as a success, even if the store does not open: Export can still
    // look for copies elsewhere, while Raw gives up by itself.
    opened.failure = 0;
    try {
        // Read-only: a store another game is not using, or one that is read-only, reads the same.
        opened.prefs = std::make_unique<eng::SqlitePrefs>(db, eng::SqlitePrefs::Mode::ReadOnly);
    } catch (const eng::PrefsError& e) {
        opened.problem = e.what();
    }
    return opened;
}

// The stored record text, or nullopt after saying why there is none.
std::optional<std::string> StoredRecord(const eng::IPrefs& prefs, const fs::path& dir, std::ostream& err) {
    if (!prefs.HasKey(kRecordKey)) {
        err << "tapforge save: the store in " << dir.string() << " holds no save record (\"" << kRecordKey
            << "\")\n";
        return std::nullopt;
    }
    return prefs.GetString(kRecordKey);
}

} // namespace

// An empty path stands for "no cloud folder", and SaveCopies::Find skips it. A cloud folder that
// cannot be located therefore does not stop an export or a recovery.
fs::path SaveTool::CloudOf(const fs::path& dir) const {
    try {
        return eng::DataDir::LocateCloud(cloudDir, dir);
    } catch (const eng::DataDirError&) {
        return {};
    }
}

int SaveTool::Export(std::ostream& out, std::ostream& err, bool layout) const {
    fs::path dir;
    OpenedStore store = OpenExisting(dataDir, dir, "export", err);
    // The lock lives in store, so it is held until this method returns, also while the copies are
    // searched.
    if (store.failure) return store.failure;
    std::optional<SaveData> record;
    if (!store.prefs) {
        err << "tapforge save export: " << store.problem << '\n';
    } else {
        const std::optional<std::string> text = StoredRecord(*store.prefs, dir, err);
        // A store that opens but has no record is not treated as damage: the export ends here and
        // does not fall back on a copy.
        if (!text) return 1;
        eng::Result<SaveData> save = DecodeSave(*text);
        if (save)
            record = std::move(save).value();
        else
            err << "tapforge save export: the stored save record cannot be read: " << save.error()
                << " (`tapforge save raw` prints its text)\n";
    }
    if (!record) {
        // The store or its record is damaged: the newest copy that reads is the best there is.
        const std::vector<SaveCopy> copies = SaveCopies::Find(dir, store.prefs.get(), CloudOf(dir));
        const SaveCopy* newest = SaveCopies::NewestReadable(copies);
        if (!newest) {
            err << "tapforge save export: no readable copy of the record either (`tapforge save recover` "
                   "lists "
                   "what there is)\n";
            return 1;
        }
        err << "tapforge save export: showing the newest readable copy instead: " << newest->source << " ("
            << eng::FormatGerman(newest->time) << "); `tapforge save recover` can restore it\n";
        // Copied out, because newest points into copies, which ends with this block. The exit code
        // is still 0 after such a fallback; only the message on err tells the two cases apart.
        record = *newest->record;
    }
    // Flushed before the stream is tested, since a full disk or a closed pipe may show only when
    // the buffered text is really written.
    out << SaveToJson(*record, layout) << std::flush;
    if (!out) {
        err << "tapforge save export: the record could not be written to standard output\n";
        return 1;
    }
    return 0;
}

int SaveTool::Raw(std::ostream& out, std::ostream& err) const {
    fs::path dir;
    OpenedStore store = OpenExisting(dataDir, dir, "raw", err);
    if (store.failure) return store.failure;
    if (!store.prefs) {
        err << "tapforge save raw: " << store.problem << '\n';
        return 1;
    }
    // The text is not decoded, so this also works for a record that Export reports as unreadable.
    const std::optional<std::string> text = StoredRecord(*store.prefs, dir, err);
    if (!text) return 1;
    out << *text << '\n' << std::flush;
    if (!out) {
        err << "tapforge save raw: the stored text could not be written to standard output\n";
        return 1;
    }
    return 0;
}

int SaveTool::Import(const std::string& file, std::ostream& out, std::ostream& err) const {
    const std::string source = file == "-" ? "standard input" : file;
    std::optional<std::string> input;
    // The whole input is read and checked before the folder is locked, so a slow pipe does not
    // keep other processes out, and bad input never reaches the store.
    if (file == "-") {
        input = ReadBounded(0, source, err);
    } else {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err << "tapforge save import: cannot open " << file << " (" << std::strerror(errno)
                << "); nothing was changed\n";
            return 1;
        }
        input = ReadBounded(fd, source, err);
        ::close(fd);
    }
    if (!input) return 1;
    const std::string& json = *input;
    // SaveFromJson fills this in from the input, and it is handed on to EncodeSave below so that
    // the text is written in the matching form.
    bool shareStrings = false;
    eng::Result<SaveData> save = SaveFromJson(json, &shareStrings);
    if (!save) {
        err << "tapforge save import: " << source << ": " << save.error() << "; nothing was changed\n";
        return 1;
    }

    // What the game would have to mend when it loads the record is refused here, so an import
    // never stores a record the game cannot use as it is.
    if (const std::vector<std::string> problems = SaveRecordCheck::Problems(save.value());
        !problems.empty()) {
        // Only the first problem is spelled out. With three problems the line ends in "(and 2
        // more)".
        err << "tapforge save import: " << source << ": " << problems.front();
        if (problems.size() > 1) err << " (and " << problems.size() - 1 << " more)";
        err << "; nothing was changed\n";
        return 1;
    }

    fs::path dir = eng::DataDir::Locate(dataDir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "tapforge save import: no data folder at " << dir.string() << "; nothing was changed\n";
        return 1;
    }
    // Held to the end of the method, so keeping the old record, writing the new one and pruning
    // happen under one lock.
    const std::optional<eng::DataFolderLock> lock = Lock(dir, false, "import", err);
    if (!lock) return kFolderInUse;
    std::unique_ptr<eng::SqlitePrefs> store;
    try {
        store = std::make_unique<eng::SqlitePrefs>(dir / eng::SqlitePrefs::FileName);
    } catch (const eng::PrefsError& e) {
        err << "tapforge save import: " << e.what() << "; nothing was changed\n";
        return 1;
    }
    eng::SqlitePrefs& prefs = *store;
    if (prefs.HasKey(kRecordKey)) {
        // The record being replaced is kept, on disk, first; without that copy nothing is replaced.
        eng::KeptCopy kept = eng::KeptCopies::Keep(dir, "before-import", eng::SystemClock().LocalNow(),
                                                   prefs.GetString(kRecordKey));
        if (!kept) {
            err << "tapforge save import: could not keep the current record (" << kept.error()
                << "); nothing was changed\n";
            return 1;
        }
        out << "previous record kept in " << kept.value().string() << '\n';
    }
    SaveWriteOptions options;
    options.shareStrings = shareStrings;
    prefs.SetString(kRecordKey, EncodeSave(save.value(), options));
    try {
        // SetString alone does not settle the import: the success line and the pruning wait until
        // Flush has returned without throwing.
        prefs.Flush();
    } catch (const eng::PrefsError& e) {
        err << "tapforge save import: " << e.what() << "; nothing was changed\n";
        return 1;
    }
    // Done last, so an import that fails has not cost any older copy. The copy kept just now
    // counts toward the limit.
    eng::KeptCopies::Prune(dir, "before-import-", kKeptImports);
    out << "imported " << source << " as the current save record in " << dir.string() << '\n';
    return 0;
}

int SaveTool::Recover(int which, std::ostream& out, std::ostream& err) const {
    const fs::path dir = eng::DataDir::Locate(dataDir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "tapforge save recover: no data folder at " << dir.string() << '\n';
        return 1;
    }
    // 0 means list, which needs only the reading lock; a copy number means a replacement and needs
    // the writing lock.
    std::optional<eng::DataFolderLock> lock = Lock(dir, which == 0, "recover", err);
    if (!lock) return kFolderInUse;
    const fs::path db = dir / eng::SqlitePrefs::FileName;
    std::unique_ptr<eng::SqlitePrefs> prefs;
    std::optional<eng::PrefsError> problem;
    // A missing store is not a problem here: prefs and problem both stay empty, and a restore then
    // creates a new store below.
    if (fs::exists(db, ec)) {
        try {
            prefs = std::make_unique<eng::SqlitePrefs>(db, which == 0 ? eng::SqlitePrefs::Mode::ReadOnly
                                                                      : eng::SqlitePrefs::Mode::ReadWrite);
        } catch (const eng::PrefsError& e) {
            problem = e;
            err << "tapforge save recover: " << e.what() << '\n';
        }
    }
    // The copies are held in memory, texts included, before anything is moved or written, so a
    // chosen copy outlives changes to the store it came from.
    const std::vector<SaveCopy> copies = SaveCopies::Find(dir, prefs.get(), CloudOf(dir));
    if (which == 0) {
        if (copies.empty()) {
            out << "no copies of the save record in " << dir.string() << '\n';
            return 0;
        }
        out << "copies of the save record in " << dir.string() << ", oldest first:\n";
        for (std::size_t i = 0; i < copies.size(); ++i)
            out << "  " << i + 1 << ". " << eng::FormatGerman(copies[i].time) << "  " << copies[i].source
                << ": " << copies[i].Summary() << '\n';
        out << "`tapforge save recover N` makes copy N the current record (the current one is kept first)\n";
        return 0;
    }
    // The test for less than 1 comes first because a negative number cast to size_t would turn
    // huge. With three copies, 1 to 3 pass and 3 picks index 2.
    if (which < 1 || static_cast<std::size_t>(which) > copies.size()) {
        err << "tapforge save recover: there is no copy " << which << " (`tapforge save recover` lists "
            << copies.size() << "); nothing was changed\n";
        return 1;
    }
    const SaveCopy& chosen = copies[static_cast<std::size_t>(which) - 1];
    // Unreadable copies are listed and numbered too, so a valid number can still name one that
    // must not become the current record.
    if (!chosen.record) {
        err << "tapforge save recover: copy " << which << " cannot be read (" << chosen.problem
            << "); nothing was changed\n";
        return 1;
    }
    const eng::DateTime now = eng::SystemClock().LocalNow();
    if (!prefs) {
        // Only damage justifies setting the store aside. One that failed to open for another cause
        // may hold a good record, so it is left where it is.
        if (problem && problem->cause() != eng::PrefsError::Cause::Damaged && fs::exists(db, ec)) {
            err << "tapforge save recover: nothing was changed\n";
            return 1;
        }
        // A damaged store is set aside whole, never deleted, and a new one takes its place.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            // SQLite keeps recent changes in the -wal file and its index in -shm. They belong to
            // the old database and must not be left beside a new one of the same name.
            const fs::path part = dir / (std::string(eng::SqlitePrefs::FileName) + suffix);
            if (!fs::exists(part, ec)) continue;
            char stamp[32];
            // 14 March 2026, 09:05:07 gives "20260314-090507", 15 characters. The zero padding
            // makes the names sort by time.
            std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(),
                          now.Day(), now.Hour(), now.Minute(), now.Second());
            const fs::path aside = dir / ("damaged-" + part.filename().string() + "-" + stamp);
            // rename would silently replace an existing file, so a name already taken, as by a
            // second recovery within the same second, stops the command.
            if (fs::exists(aside, ec)) {
                err << "tapforge save recover: " << aside.string() << " is in the way; nothing was changed\n";
                return 1;
            }
            fs::rename(part, aside, ec);
            if (ec) {
                err << "tapforge save recover: cannot move " << part.string() << " aside (" << ec.message()
                    << "); nothing was changed\n";
                return 1;
            }
            out << "the damaged " << part.filename().string() << " was moved to " << aside.string() << '\n';
        }
        eng::KeptCopies::SyncFolder(dir);
        try {
            prefs = std::make_unique<eng::SqlitePrefs>(db);
        } catch (const eng::PrefsError& e) {
            err << "tapforge save recover: " << e.what() << '\n';
            return 1;
        }
    }
    // A store created just above has no record, so there is nothing to keep. Otherwise the stored
    // text is kept as it is, readable or not.
    if (prefs->HasKey(kRecordKey)) {
        eng::KeptCopy kept = eng::KeptCopies::Keep(dir, "before-recover", now, prefs->GetString(kRecordKey));
        if (!kept) {
            err << "tapforge save recover: could not keep the current record (" << kept.error()
                << "); nothing was changed\n";
            return 1;
        }
        out << "the current record was kept in " << kept.value().string() << '\n';
    }
    // The copy's own text is stored, not a new encoding of its decoded record, so the restored
    // record is the same text as the copy.
    prefs->SetString(kRecordKey, chosen.text);
    try {
        prefs->Flush();
    } catch (const eng::PrefsError& e) {
        err << "tapforge save recover: " << e.what() << "; the record was not replaced\n";
        return 1;
    }
    out << "restored " << chosen.source << " (" << eng::FormatGerman(chosen.time) << ", " << chosen.Summary()
        << ") as the current save record\n";
    return 0;
}

CommandRunner InstallSaveCommand(CLI::App& cli, eng::AppOptions& options) {
    struct State {
        bool layout = false;
        std::string file;
        int which = 0;
    };
    // The parser writes into these fields through references, and the returned runner reads them
    // later. Shared ownership keeps them alive after this function returns.
    auto state = std::make_shared<State>();
    CLI::App* save = cli.add_subcommand("save", "Show or replace the stored save record (no window needed)");
    save->require_subcommand(1);
    CLI::App* exp = save->add_subcommand("export", "Print the current save record as JSON");
    exp->add_flag("--layout", state->layout,
                  "Keep the collections' internal state, for a byte-exact re-import");
    CLI::App* imp =
        save->add_subcommand("import", "Store a save record given as JSON (FILE, or - for stdin)");
    imp->add_option("FILE", state->file, "JSON file, or - for standard input")->required();
    CLI::App* raw = save->add_subcommand("raw", "Print the stored text of the save record");
    CLI::App* recover = save->add_subcommand(
        "recover",
        "List the readable copies of the save record (backups, cloud slot, kept files), or restore copy N");
    // Zero is refused when typed, which leaves it free to mean that no number was given and the
    // copies are to be listed.
    recover->add_option("N", state->which, "The copy to make the current record, as numbered in the list")
        ->check(CLI::PositiveNumber);

    // The subcommand pointers and options are not owned here, so cli and options must outlive the
    // runner.
    return [save, exp, imp, raw, recover, state, &options]() -> std::optional<int> {
        // nullopt says that another command was given, so the caller can go on; a number is the
        // exit code of a finished `save`.
        if (!save->parsed()) return std::nullopt;
        SaveTool tool;
        if (options.dataDir) tool.dataDir = fs::path(*options.dataDir);
        if (options.cloudDir) tool.cloudDir = fs::path(*options.cloudDir);
        if (exp->parsed()) return tool.Export(std::cout, std::cerr, state->layout);
        if (imp->parsed()) return tool.Import(state->file, std::cout, std::cerr);
        if (raw->parsed()) return tool.Raw(std::cout, std::cerr);
        if (recover->parsed()) return tool.Recover(state->which, std::cout, std::cerr);
        return 2;
    };
}
