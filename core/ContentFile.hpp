#pragma once
// Reading the game's JSON content files. Every loader goes through these two calls, so a missing file or
// a syntax error reads the same whichever table it is in.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

// A content file that cannot be used. what() reads "<file>: <field>: <problem>", or
// "<file>:<line>: <field>: <problem>" when the reader knows the line.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string field, const std::string& problem);
    ContentError(std::string file, std::size_t line, std::string field, const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    std::size_t line() const { return line_; } // 0 when unknown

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

// A lower-case identifier: a letter a-z first, then a-z, 0-9 and _. Ids, clip set names and caption
// keys follow this rule.
bool IsLowerIdentifier(const std::string& s);

// Typed fields out of one parsed content file; every failure is a ContentError naming the file and the
// JSON pointer of the field ("/items/3/level"). Loaders derive their own readers for the fields they add.
class ContentReader {
  public:
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    nlohmann::json Parse(const std::string& text) const;
    bool Has(const nlohmann::json& obj, const char* key) const;
    // The member `key` of the object at `path`.
    const nlohmann::json& Get(const nlohmann::json& obj, const std::string& path, const char* key) const;
    int Int(const nlohmann::json& obj, const std::string& path, const char* key, int lo, int hi) const;
    bool Bool(const nlohmann::json& obj, const std::string& path, const char* key) const;

  protected:
    std::string file_;
};
