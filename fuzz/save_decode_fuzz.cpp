// Stored-text decoding of both records, from raw bytes and from base64.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/SaveCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    if (auto s = ReadSave(bytes)) {
        // What is accepted must write and read back.
        if (!DecodeSave(EncodeSave(*s))) __builtin_trap();
    }
    if (auto l = ReadLog(bytes)) {
        if (!DecodeLog(EncodeLog(*l))) __builtin_trap();
    }
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)DecodeSave(text);
    (void)DecodeLog(text);
    return 0;
}
