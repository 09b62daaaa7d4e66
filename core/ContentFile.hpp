#pragma once
// Reading the game's JSON content files. Every loader goes through these calls, so a missing file, a
// syntax error or a bad field reads the same whichever table it is in: the file, the line, the field.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One text per language index: 0 Russian, 1 English, 2 Ukrainian, 3 Hindi.
inline constexpr int kLanguageCount = 4;
using Localized = std::array<std::string, kLanguageCount>;

// A colour of a content file, "#rrggbb" or "#rrggbbaa" there, channels 0..1 here.
struct ContentColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// A content file that cannot be used. what() reads "<file>:<line>: <field>: <problem>" when the reader
// gives the line, "<file>: <field>: <problem>" without one (a file that cannot be read).
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string field, const std::string& problem);
    ContentError(std::string file, std::size_t line, std::string field, const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    // From 1; 0 when unknown.
    std::size_t line() const { return line_; }

  private:
    std::string file_;
    std::string field_;
    std::size_t line_ = 0;
};

// The whole file, bytes as stored; ContentError "cannot be read" when it cannot be opened or read.
std::string ReadContentFile(const std::filesystem::path& file);

// The parsed document. A syntax error is a ContentError whose field is the byte offset into the text
// ("byte N") and whose problem names the line and column.
nlohmann::json ParseContentJson(const std::string& file, const std::string& text);

// The line (from 1) where the value at JSON pointer `pointer` starts in `text`; for a member that is
// missing, the line of the nearest object or array around it. 0 when the text is not plain JSON.
std::size_t ContentLine(const std::string& text, const std::string& pointer);

// A lower-case identifier: a letter a-z first, then a-z, 0-9 and _. Ids, clip set names and caption
// keys follow this rule.
bool IsLowerIdentifier(const std::string& s);
// An icon file name without ".svg": a-z, 0-9 and inner dashes.
bool IsIconName(const std::string& s);

// Typed fields out of one parsed content file; every failure is a ContentError naming the file, the line
// and the JSON pointer of the field ("/items/3/level"). Loaders derive their own readers for the fields
// they add.
class ContentReader {
  public:
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    // Parses `text` and keeps it, so failures name their line.
    nlohmann::json Parse(const std::string& text);
    bool Has(const nlohmann::json& obj, const char* key) const;
    // The member `key` of the object at `path`.
    const nlohmann::json& Get(const nlohmann::json& obj, const std::string& path, const char* key) const;
    const nlohmann::json& Array(const nlohmann::json& obj, const std::string& path, const char* key) const;
    // An array of minSize to maxSize entries.
    const nlohmann::json& Array(const nlohmann::json& obj, const std::string& path, const char* key,
                                std::size_t minSize, std::size_t maxSize) const;
    // The value at `path` must be an object holding only the named fields, so a misspelt field name
    // cannot silently fall back to a default.
    void Fields(const nlohmann::json& obj, const std::string& path,
                std::initializer_list<std::string_view> fields) const;
    int IntAt(const nlohmann::json& v, const std::string& path, int lo, int hi) const;
    int Int(const nlohmann::json& obj, const std::string& path, const char* key, int lo, int hi) const;
    bool Bool(const nlohmann::json& obj, const std::string& path, const char* key) const;
    bool BoolOr(const nlohmann::json& obj, const std::string& path, const char* key, bool def) const;
    float Float(const nlohmann::json& obj, const std::string& path, const char* key, float lo,
                float hi) const;
    float FloatOr(const nlohmann::json& obj, const std::string& path, const char* key, float def, float lo,
                  float hi) const;
    float FloatAt(const nlohmann::json& v, const std::string& path, float lo, float hi) const;
    // A text that is not empty.
    std::string Str(const nlohmann::json& obj, const std::string& path, const char* key) const;
    std::string StrAt(const nlohmann::json& v, const std::string& path) const;
    // Empty when the member is absent.
    std::string StrOr(const nlohmann::json& obj, const std::string& path, const char* key) const;
    // A non-negative whole amount of any size, as decimal text ("1250000000000").
    std::string Amount(const nlohmann::json& obj, const std::string& path, const char* key) const;
    // Four texts, none empty, in the language order of Localized.
    Localized Texts(const nlohmann::json& obj, const std::string& path, const char* key) const;
    // "#rrggbb", "#rrggbbaa" or [r, g, b, a] with each channel 0 to 1.
    ContentColor Color(const nlohmann::json& obj, const std::string& path, const char* key) const;
    std::vector<std::string> Names(const nlohmann::json& obj, const std::string& path, const char* key) const;

  protected:
    std::string file_;
    std::shared_ptr<const std::string> text_;
};
