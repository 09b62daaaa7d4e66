#pragma once

#include "core/ContentFile.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The interface captions in the four languages, by key. Loaded from the JSON files of assets/strings,
// each an object of "key": ["Russian", "English", "Ukrainian", "Hindi"]. Loading checks that every
// key is a snake_case name, appears once across all files, has four non-empty texts, and that the
// four texts use the same {0}, {1}, ... placeholders, so a translation cannot drop a number.
class StringTable {
  public:
    // Every *.json file of `dir`, in name order.
    static StringTable LoadDirectory(const std::filesystem::path& dir);
    // The shipped captions: assets/strings.
    static StringTable LoadDefault();

    // Adds the keys of one file; `file` names it in error messages. Throws ContentError.
    void AddFile(const std::string& file, const std::string& text);

    bool Has(const std::string& key) const { return texts_.count(key) != 0; }
    size_t size() const { return texts_.size(); }
    std::vector<std::string> Keys() const;

    // The caption in language `language` (0 Russian, 1 English, 2 Ukrainian, 3 Hindi). An index
    // outside 0..3 reads as Russian, the game's default language. A key that is not in the table
    // yields the key itself, so a missing caption is visible on screen without stopping the game.
    const std::string& Get(const std::string& key, int language) const;
    const Localized* Find(const std::string& key) const;

    // Get() with {0}, {1}, ... replaced by `args` in order.
    std::string Format(const std::string& key, int language, const std::vector<std::string>& args) const;

    static int ClampLanguage(int language) {
        return language >= 0 && language < kLanguageCount ? language : 0;
    }

  private:
    struct Entry {
        Localized texts;
        std::string file;
    };
    std::map<std::string, Entry> texts_;
    mutable std::map<std::string, std::string> missing_;
};
