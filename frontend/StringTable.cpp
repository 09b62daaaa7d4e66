/*
 * Gathers caption files into one map by key and hands out their texts by language. LoadDirectory
 * passes each file to AddFile, which takes either all of a file's keys or none. Lookups then read
 * that map, and Format fills arguments into the text that Get returns.
 */
#include "frontend/StringTable.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>

using nlohmann::json;

namespace {

struct Placeholder {
    size_t number;
    size_t close; // index of its '}'
};

// The "{n}" placeholder (one to three digits) that starts at s[i], if one does. Loading and formatting
// both go through here, so a text checked at load formats the way it was checked.
std::optional<Placeholder> PlaceholderAt(const std::string& s, size_t i) {
    if (s[i] != '{') return std::nullopt;
    size_t j = i + 1;
    size_t n = 0;
    // The `j - i <= 3` test stops after the third digit, so n stays at 999 or less. "{12}" gives
    // number 12 with close at i + 3, while "{1234}" meets a digit where '}' is needed and stays
    // plain text.
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i <= 3)
        n = n * 10 + static_cast<size_t>(s[j++] - '0');
    // `j > i + 1` asks for at least one digit, so "{}" is plain text too.
    if (j > i + 1 && j < s.size() && s[j] == '}') return Placeholder{n, j};
    return std::nullopt;
}

// The placeholder numbers used in a text, e.g. {0} and {1}; a lone "{" that is not a placeholder is kept as
// text.
std::multiset<size_t> Placeholders(const std::string& s) {
    // A multiset ignores order but counts repeats: "{0} {1}" equals "{1} {0}", while "{0} {0}"
    // differs from "{0}".
    std::multiset<size_t> out;
    for (size_t i = 0; i < s.size(); ++i)
        if (auto ph = PlaceholderAt(s, i)) {
            out.insert(ph->number);
            i = ph->close;
        }
    return out;
}

} // namespace

void StringTable::AddFile(const std::string& file, const std::string& text) {
    const json root = ParseContentJson(file, text);
    if (!root.is_object()) throw ContentError(file, "", "expected an object of captions");
    // Check the whole file before taking any of it, so a failed load leaves the table as it was.
    std::map<std::string, Entry> added;
    for (const auto& [key, value] : root.items()) {
        std::string p = "/" + key;
        if (!IsLowerIdentifier(key)) throw ContentError(file, p, "caption keys are snake_case names");
        if (auto it = texts_.find(key); it != texts_.end())
            throw ContentError(file, p, "already defined in " + it->second.file);
        if (!value.is_array() || value.size() != kLanguageCount)
            throw ContentError(file, p, "expected 4 texts (Russian, English, Ukrainian, Hindi)");
        Entry e;
        e.file = file;
        for (int i = 0; i < kLanguageCount; ++i) {
            const json& t = value[static_cast<size_t>(i)];
            std::string ip = p + "/" + std::to_string(i);
            if (!t.is_string()) throw ContentError(file, ip, "expected a text");
            e.texts[i] = t.get<std::string>();
            if (e.texts[i].empty()) throw ContentError(file, ip, "is empty");
        }
        // Index 1 is the English text, the reference for the other three; the comparison waits
        // until all four are read.
        auto expected = Placeholders(e.texts[1]);
        for (int i = 0; i < kLanguageCount; ++i)
            if (Placeholders(e.texts[i]) != expected)
                throw ContentError(file, p + "/" + std::to_string(i),
                                   "uses other {n} placeholders than the English text");
        added.emplace(key, std::move(e));
    }
    // Every key was checked against texts_ above, so merge moves all the entries over and leaves
    // none behind in `added`.
    texts_.merge(added);
}

StringTable StringTable::LoadDirectory(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) throw ContentError(dir.string(), "", "is not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // directory_iterator gives no fixed order; sorting makes a key defined twice blame the same
    // file on every run.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw ContentError(dir.string(), "", "holds no caption files");
    StringTable table;
    for (const auto& f : files)
        table.AddFile(f.string(), ReadContentFile(f));
    return table;
}

StringTable StringTable::LoadDefault() {
    return LoadDirectory(std::filesystem::path(TAPFORGE_ASSET_DIR) / "strings");
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> out;
    out.reserve(texts_.size());
    for (const auto& [k, v] : texts_)
        out.push_back(k);
    return out;
}

// The pointer leads into the table's own entry, so it must not outlive the table.
const Localized* StringTable::Find(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second.texts;
}

const std::string& StringTable::Get(const std::string& key, int language) const {
    auto it = texts_.find(key);
    // The result is a reference, so the key needs storage that outlives the call. missing_ keeps
    // one copy per missing key, and map entries do not move when others are added, so earlier
    // references stay good.
    if (it == texts_.end()) return missing_.try_emplace(key, key).first->second;
    return it->second.texts[static_cast<size_t>(ClampLanguage(language))];
}

std::string StringTable::Format(const std::string& key, int language,
                                const std::vector<std::string>& args) const {
    const std::string& src = Get(key, language);
    std::string out;
    out.reserve(src.size() + 16);
    for (size_t i = 0; i < src.size(); ++i) {
        // A placeholder with no matching argument is copied as it stands: "{0}/{1}" with the
        // single argument "5" gives "5/{1}". Inserted arguments are not scanned again, so braces
        // inside them stay as text.
        if (auto ph = PlaceholderAt(src, i); ph && ph->number < args.size()) {
            out += args[ph->number];
            i = ph->close;
            continue;
        }
        out += src[i];
    }
    return out;
}
