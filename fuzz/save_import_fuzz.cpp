// `save import` as the command runs it, on any input: it refuses with "nothing was changed" or stores a
// record, and a stored record must read back to the same contents. The data folder lives in the
// temporary folder (TMPDIR; a memory file system keeps the runs fast).
#include "app/SaveTool.hpp"
#include "core/InventorySaver.hpp"
#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"
#include "platform/services/Prefs.hpp"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One data folder per fuzzing process, removed when the run ends.
struct ScratchFolder {
    ScratchFolder()
        : path(fs::temp_directory_path() / ("tapforge-import-fuzz-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& DataDir() {
    static const ScratchFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    SaveTool tool;
    tool.dataDir = DataDir();
    // The tool reads a file, as the command does; it lies in the scratch folder, removed at the end.
    const fs::path file = DataDir() / "input.json";
    {
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    std::ostringstream out, err;
    const int code = tool.Import(file.string(), out, err);
    if (code != 0) {
        if (err.str().find("nothing was changed") == std::string::npos) __builtin_trap();
        return 0;
    }
    // Accepted: what is stored reads back as what was given.
    auto given = SaveFromJson(input);
    eng::SqlitePrefs prefs = eng::SqlitePrefs::InDataDir(DataDir());
    auto stored = DecodeSave(prefs.GetString(InventorySaver::kRecordKey));
    if (!given || !stored || SaveToJson(*stored) != SaveToJson(*given)) __builtin_trap();
    // Keep the folder from filling with the copies each import keeps of the record it replaces.
    for (const fs::directory_entry& e : fs::directory_iterator(DataDir()))
        if (e.path().filename().string().rfind("before-import", 0) == 0) fs::remove(e.path());
    return 0;
}
