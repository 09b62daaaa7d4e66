// Base64 both ways: the strict decoder accepts only the canonical text, so whatever it accepts must
// encode back to the same text, and any bytes must survive a round trip.
#include "platform/serial/Base64.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = eng::Base64Decode(text)) {
        if (eng::Base64Encode(*bytes) != text) __builtin_trap();
    }
    const std::span<const std::uint8_t> raw(data, size);
    auto back = eng::Base64Decode(eng::Base64Encode(raw));
    if (!back || !std::equal(back->begin(), back->end(), raw.begin(), raw.end())) __builtin_trap();
    return 0;
}
