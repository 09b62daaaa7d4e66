/*
 * Turns the achievement JSON into a list whose order matches the indices, refusing the text at the
 * first rule it breaks. Load reads the file and passes its text to Parse; Parse checks the count,
 * then goes through the entries in order and appends each one only after all its fields pass.
 */
#include "services/AchievementContent.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using nlohmann::json;

namespace {

std::string Path(const std::string& base, std::size_t i) {
    return base + "/" + std::to_string(i);
}

} // namespace

std::vector<AchievementDef> AchievementContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    json root = r.Parse(text);
    const json& arr = r.Array(root, "", "achievements");
    if (arr.size() != static_cast<size_t>(kCount))
        r.Fail("/achievements", "expected " + std::to_string(kCount) + " achievements (indices 0 to " +
                                    std::to_string(kCount - 1) + "), found " + std::to_string(arr.size()));
    std::vector<AchievementDef> out;
    std::set<std::string> ids;
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string p = Path("/achievements", i);
        AchievementDef a;
        a.index = r.Int(arr[i], p, "index", 0, kCount - 1);
        // An entry at position 3 with index 4 fails at /achievements/3/index, so gaps and repeated
        // indices cannot get through.
        if (a.index != static_cast<int>(i))
            r.Fail(p + "/index", "expected " + std::to_string(i) + " (list order)");
        a.id = r.Str(arr[i], p, "id");
        bool idChars = std::all_of(a.id.begin(), a.id.end(), [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_';
        });
        if (a.id.size() != 18 || !idChars)
            r.Fail(p + "/id", "\"" + a.id + "\" is not an 18-character identifier of letters, digits and _");
        // insert reports false for an identifier already in the set, which keeps a lookup by
        // identifier down to one possible entry.
        if (!ids.insert(a.id).second) r.Fail(p + "/id", "\"" + a.id + "\" appears twice");
        a.title = r.Texts(arr[i], p, "title");
        a.description = r.Texts(arr[i], p, "description");
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<AchievementDef> AchievementContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
