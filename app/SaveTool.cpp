#include "app/SaveTool.hpp"

#include "core/InventorySaver.hpp"
#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DataDir.hpp"
#include "platform/services/Prefs.hpp"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordKey = InventorySaver::kRecordKey;

// The data folder and its store, only if both are already there: looking must not create them.
std::unique_ptr<eng::SqlitePrefs> OpenExisting(const std::optional<fs::path>& cliDir, fs::path& dir,
                                               std::ostream& err) {
    dir = eng::DataDir::Locate(cliDir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "tapforge save: no data folder at " << dir.string() << '\n';
        return nullptr;
    }
    const fs::path db = dir / eng::SqlitePrefs::FileName;
    if (!fs::is_regular_file(db, ec)) {
        err << "tapforge save: no saved game in " << dir.string() << " (" << db.filename().string()
            << " is missing)\n";
        return nullptr;
    }
    return std::make_unique<eng::SqlitePrefs>(db);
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

// What the game relies on beyond the JSON's form: one count per catalogue entry, 7 equipment places
// plus inventory places in steps of 5, and item ids the catalogue has.
std::string ShapeProblem(const SaveData& save) {
    const int items = SaveData::kItemCount;
    if (save.savedCount.Count() != items)
        return "savedCount: holds " + std::to_string(save.savedCount.Count()) +
               " counts, expected one per item (" + std::to_string(items) + ")";
    const int places = save.savedItems.Count();
    if (places < SaveData::kPlaceCount || (places - SaveData::kPlaceCount) % 5 != 0)
        return "savedItems: holds " + std::to_string(places) + " places, expected 17, 22, 27, ...";
    for (int i = 0; i < places; ++i)
        if (save.savedItems[i] < 0 || save.savedItems[i] >= items)
            return "savedItems[" + std::to_string(i) + "]: " + std::to_string(save.savedItems[i]) +
                   " is not an item id (0 to " + std::to_string(items - 1) + ")";
    if (save.cachedItems)
        for (int i = 0; i < save.cachedItems->Count(); ++i)
            if (save.cachedItems->At(i) <= 0 || save.cachedItems->At(i) >= items)
                return "cachedItems[" + std::to_string(i) + "]: " + std::to_string(save.cachedItems->At(i)) +
                       " is not an item id (1 to " + std::to_string(items - 1) + ")";
    return {};
}

} // namespace

int SaveTool::Export(std::ostream& out, std::ostream& err, bool layout) const {
    fs::path dir;
    auto prefs = OpenExisting(dataDir, dir, err);
    if (!prefs) return 1;
    const std::optional<std::string> text = StoredRecord(*prefs, dir, err);
    if (!text) return 1;
    eng::Result<SaveData> save = DecodeSave(*text);
    if (!save) {
        err << "tapforge save: the stored save record cannot be read: " << save.error()
            << " (`tapforge save raw` prints its text)\n";
        return 1;
    }
    out << SaveToJson(save.value(), layout);
    return out ? 0 : 1;
}

int SaveTool::Raw(std::ostream& out, std::ostream& err) const {
    fs::path dir;
    auto prefs = OpenExisting(dataDir, dir, err);
    if (!prefs) return 1;
    const std::optional<std::string> text = StoredRecord(*prefs, dir, err);
    if (!text) return 1;
    out << *text << '\n';
    return out ? 0 : 1;
}

int SaveTool::Import(const std::string& file, std::istream& in, std::ostream& out, std::ostream& err) const {
    std::string json;
    if (file == "-") {
        std::ostringstream s;
        s << in.rdbuf();
        json = s.str();
    } else {
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            err << "tapforge save import: cannot read " << file << '\n';
            return 1;
        }
        std::ostringstream s;
        s << f.rdbuf();
        json = s.str();
    }
    const std::string source = file == "-" ? "standard input" : file;
    bool shareStrings = false;
    eng::Result<SaveData> save = SaveFromJson(json, &shareStrings);
    if (!save) {
        err << "tapforge save import: " << source << ": " << save.error() << "; nothing was changed\n";
        return 1;
    }

    if (const std::string problem = ShapeProblem(save.value()); !problem.empty()) {
        err << "tapforge save import: " << source << ": " << problem << "; nothing was changed\n";
        return 1;
    }

    fs::path dir = eng::DataDir::Locate(dataDir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "tapforge save import: no data folder at " << dir.string() << "; nothing was changed\n";
        return 1;
    }
    eng::SqlitePrefs prefs = eng::SqlitePrefs::InDataDir(dir);
    if (prefs.HasKey(kRecordKey)) {
        // The record being replaced is kept first; without that copy nothing is replaced.
        eng::Result<fs::path> kept = InventorySaver::KeepCopy(
            dir, "before-import", eng::SystemClock().LocalNow(), prefs.GetString(kRecordKey));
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
    prefs.Flush();
    out << "imported " << source << " as the current save record in " << dir.string() << '\n';
    return 0;
}

CommandRunner InstallSaveCommand(CLI::App& cli, eng::AppOptions& options) {
    struct State {
        bool layout = false;
        std::string file;
    };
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

    return [save, exp, imp, raw, state, &options]() -> std::optional<int> {
        if (!save->parsed()) return std::nullopt;
        SaveTool tool;
        if (options.dataDir) tool.dataDir = fs::path(*options.dataDir);
        if (exp->parsed()) return tool.Export(std::cout, std::cerr, state->layout);
        if (imp->parsed()) return tool.Import(state->file, std::cin, std::cout, std::cerr);
        if (raw->parsed()) return tool.Raw(std::cout, std::cerr);
        return 2;
    };
}
