#pragma once
// Every copy of the save record a data folder holds: the current record, the dated backups, the
// cloud slot, and the files kept beside the store (unreadable-, before-import-, repaired-,
// before-recover-). `save recover` lists them and `save export` falls back on the newest readable
// one when the store itself cannot be read.
#include "core/SaveData.hpp"
#include "platform/services/DateTime.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class SqlitePrefs;
}

struct SaveCopy {
    std::string source; // what and where: "backup 14.03.2026 09:00:00 in prefs.db", a file name, ...
    eng::DateTime time; // when it was made (for a kept file: when it was kept)
    std::string text;   // the stored text
    std::optional<SaveData> record; // decoded, when it can be read
    std::string problem;            // why it cannot be read
    bool current = false;           // the record the game would load now

    // "level 61, gold 1,23K, diamonds 5, spell points 3, keys 0"
    std::string Summary() const;
};

class SaveCopies {
  public:
    // Everything found, oldest first; prefs may be null (a store that cannot be opened). The cloud slot
    // is looked for in cloudDir, and in the data folder, where earlier versions kept it.
    static std::vector<SaveCopy> Find(const std::filesystem::path& dir, const eng::SqlitePrefs* prefs,
                                      const std::filesystem::path& cloudDir);
    // The newest readable copy that is not the current record, or nullptr.
    static const SaveCopy* NewestReadable(const std::vector<SaveCopy>& copies);
};
