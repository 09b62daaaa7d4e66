/*
 * Gathers the save texts found for a data folder into one list that can be shown, numbered and
 * restored from. Find reads the prefs store first, then the cloud slots, then the kept files, and
 * passes each text through Make, which decodes it at once. A text that does not decode stays in
 * the list with its problem. The list is sorted by time at the end, and NewestReadable relies on
 * that order when it walks the list backwards.
 */
#include "app/SaveCopies.hpp"

#include "core/InventorySaver.hpp"
#include "core/SaveCodec.hpp"
#include "core/SaveDataViewContainer.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "platform/services/KeptCopies.hpp"
#include "platform/services/Prefs.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackUpPrefix = "OrrinGraphicsQuality";

SaveCopy Make(std::string source, eng::DateTime time, std::string text) {
    SaveCopy c;
    c.source = std::move(source);
    c.time = time;
    c.text = std::move(text);
    // Decodes c.text because the parameter has been moved from by now. A failed decode still gives
    // a copy, with record empty, so callers test record before they use it.
    eng::Result<SaveData> read = DecodeSave(c.text);
    if (read)
        c.record = std::move(read).value();
    else
        c.problem = read.error();
    return c;
}

// The time in a kept file's name (<prefix>-yyyyMMdd-HHmmss[-N].b64), else its change time.
eng::DateTime KeptTime(const fs::path& file) {
    const std::string name = file.stem().string();
    for (std::size_t at = 0; at + 15 <= name.size(); ++at) {
        int y, mo, d, h, mi, s;
        char dash;
        // "before-import-20260314-090000" matches where the year starts. One place earlier %4d
        // takes "-202" and all seven fields still fill, but dash is then '4', so the count alone
        // would not do.
        if (std::sscanf(name.c_str() + at, "%4d%2d%2d%c%2d%2d%2d", &y, &mo, &d, &dash, &h, &mi, &s) == 7 &&
            dash == '-')
            if (auto t = eng::DateTime::TryFromParts(y, mo, d, h, mi, s, eng::DateTimeKind::Local)) return *t;
    }
    return eng::DateTime();
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::string SaveCopy::Summary() const {
    if (!record) return "cannot be read: " + (problem.size() > 80 ? problem.substr(0, 80) + "..." : problem);
    const SaveDataViewContainer v(*record, time);
    return "level " + v.level + ", gold " + v.gold + ", diamonds " + v.diamonds + ", spell points " +
           v.magicPoints + ", keys " + v.keys;
}

std::vector<SaveCopy> SaveCopies::Find(const fs::path& dir, const eng::SqlitePrefs* prefs,
                                       const fs::path& cloudDir) {
    std::vector<SaveCopy> out;
    if (prefs) {
        try {
            if (prefs->HasKey(InventorySaver::kRecordKey)) {
                const auto saved = eng::ParseInvariant(prefs->GetString(InventorySaver::kSaveTimeKey, ""));
                SaveCopy c = Make("the current record in prefs.db", saved.value_or(eng::DateTime()),
                                  prefs->GetString(InventorySaver::kRecordKey));
                c.current = true;
                out.push_back(std::move(c));
            }
            for (const std::string& key : prefs->KeysStartingWith(kBackUpPrefix)) {
                // The search goes by prefix only, so the record and the log are dropped by name;
                // the record was already added above as the current one.
                if (key == InventorySaver::kRecordKey || key == InventorySaver::kLogKey) continue;
                const std::string date = key.substr(std::string(kBackUpPrefix).size());
                const auto when = eng::ParseGerman(date);
                // A backup key is the prefix and a German date, such as "14.03.2026 09:00:00"; a
                // key with another ending is passed over.
                if (!when) continue;
                out.push_back(Make("backup " + date + " in prefs.db", *when, prefs->GetString(key)));
            }
        } catch (const std::exception&) {
            // A store that fails half-way still leaves the copies outside it.
        }
    }
    std::error_code ec;
    for (const auto& [where, label] :
         {std::pair{cloudDir, "the cloud slot ("}, std::pair{dir, "an old cloud slot ("}}) {
        // SaveTool::CloudOf gives an empty path when no cloud folder can be located. With ec, a
        // failed file test counts as absent instead of throwing.
        if (where.empty() || !fs::is_regular_file(where / eng::LocalGameServiceClient::SlotFileName, ec))
            continue;
        eng::LocalGameServiceClient cloud(dir, where);
        cloud.Initialize(true, true, false);
        cloud.LoadFromCloud();
        if (!cloud.CloudData().empty())
            out.push_back(
                Make(std::string(label) + (where / eng::LocalGameServiceClient::SlotFileName).string() + ")",
                     cloud.CloudTime(), cloud.CloudData()));
    }
    for (const char* prefix : {"unreadable-OrrinGraphicsQualityZero-", "unreadable-cloud-", "before-import-",
                               "repaired-", "before-recover-"})
        for (const fs::path& file : eng::KeptCopies::List(dir, prefix))
            out.push_back(Make(file.filename().string(), KeptTime(file), ReadFile(file)));
    // Stable, so copies with equal times stay in the order found: store, cloud, kept files. `save
    // recover N` counts in this order.
    std::stable_sort(out.begin(), out.end(),
                     [](const SaveCopy& a, const SaveCopy& b) { return a.time.Ticks() < b.time.Ticks(); });
    return out;
}

const SaveCopy* SaveCopies::NewestReadable(const std::vector<SaveCopy>& copies) {
    // The result points into the caller's vector and lasts only as long as its elements do.
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
        if (it->record && !it->current) return &*it;
    return nullptr;
}
