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

Result<JsonValue> ParseJson(std::string_view text);

// Appends s as a JSON string: escapes only '"', '\' and U+0000-U+001F, the rest stays raw UTF-8.
void AppendJsonString(std::string& out, std::string_view s);

} // namespace eng
