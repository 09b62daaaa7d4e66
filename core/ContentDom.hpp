#pragma once
// Content files read with their line numbers, for the tables whose mistakes an author fixes by hand
// (caves, chests, pickaxes, daily rewards): every problem is a ContentError
// "<file>:<line>: <field>: <problem>" pointing at the value that is wrong. Unknown fields are refused,
// so a misspelt field name cannot silently fall back to a default.

#include "core/ContentFile.hpp"
#include "platform/serial/JsonDom.hpp"
#include "platform/ui/UiGeometry.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

class ContentDom {
  public:
    // Parses the text; a syntax error is a ContentError naming the file and where the text broke.
    ContentDom(std::string file, std::string_view text);

    const eng::JsonValue& root() const { return root_; }
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const eng::JsonValue& at, const std::string& path,
                           const std::string& problem) const;

    // The value must be an object holding only the named fields.
    void Object(const eng::JsonValue& v, const std::string& path,
                std::initializer_list<std::string_view> fields) const;
    const eng::JsonValue& Get(const eng::JsonValue& obj, const std::string& path, const char* key) const;
    const eng::JsonValue* Find(const eng::JsonValue& obj, const char* key) const { return obj.Find(key); }

    int IntValue(const eng::JsonValue& v, const std::string& path, int lo, int hi) const;
    int Int(const eng::JsonValue& obj, const std::string& path, const char* key, int lo, int hi) const;
    std::string String(const eng::JsonValue& obj, const std::string& path, const char* key) const;
    // A non-negative whole amount of any size, as decimal text ("1250000000000").
    std::string Amount(const eng::JsonValue& obj, const std::string& path, const char* key) const;
    bool Bool(const eng::JsonValue& obj, const std::string& path, const char* key) const;
    // An array of [minSize, maxSize] values.
    const eng::JsonValue& Array(const eng::JsonValue& obj, const std::string& path, const char* key,
                                std::size_t minSize, std::size_t maxSize) const;
    // A colour as [r, g, b, a], each 0 to 1.
    eng::Color Color(const eng::JsonValue& obj, const std::string& path, const char* key) const;
    // One non-empty text per language, in language-index order.
    Localized Texts(const eng::JsonValue& obj, const std::string& path, const char* key) const;

  private:
    std::string file_;
    eng::JsonValue root_;
};
