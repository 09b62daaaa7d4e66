#pragma once
// A small strict JSON (RFC 8259) reader that keeps what the save-record import needs and
// general libraries drop: object members in document order, the exact text of every number,
// and refusal of duplicate member names, invalid UTF-8 and lone surrogates.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/Result.hpp"

namespace eng {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // string value, or the number's source text
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;
    std::size_t line = 0; // where the value starts in its document (from 1), for messages that point at it

    // nullptr when absent.
    const JsonValue* Find(std::string_view name) const;
    const char* KindName() const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Refuses documents with more values than kMaxJsonValues or nesting deeper than 64, so a hostile
// file cannot take more memory than a small multiple of its size.
inline constexpr std::size_t kMaxJsonValues = 1'000'000;
Result<JsonValue> ParseJson(std::string_view text);

// Text quoted in an error message: as a JSON string, cut to about maxBytes (on a character
// boundary) with "..." after it, so a huge name or number cannot flood the message.
std::string JsonExcerpt(std::string_view s, std::size_t maxBytes = 40);

// Appends s as a JSON string: escapes only '"', '\' and U+0000-U+001F, the rest stays raw UTF-8.
void AppendJsonString(std::string& out, std::string_view s);

} // namespace eng
