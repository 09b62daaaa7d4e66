// The strict JSON reader behind the save import: any text is either refused with a message or read
// into a tree; a crash, hang, sanitizer report or exception is a finding. Every string it accepts must
// print back (AppendJsonString) to text that reads as the same string.
#include "platform/serial/JsonDom.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckStrings(const eng::JsonValue& v) {
    auto roundTrip = [](const std::string& s) {
        std::string text;
        eng::AppendJsonString(text, s);
        auto again = eng::ParseJson(text);
        if (!again || again->kind != eng::JsonValue::Kind::String || again->text != s) __builtin_trap();
    };
    if (v.kind == eng::JsonValue::Kind::String) roundTrip(v.text);
    for (const eng::JsonValue& item : v.items)
        CheckStrings(item);
    for (const eng::JsonMember& m : v.members) {
        roundTrip(m.name);
        if (v.Find(m.name) == nullptr) __builtin_trap();
        CheckStrings(m.value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto doc = eng::ParseJson(text)) CheckStrings(*doc);
    return 0;
}
