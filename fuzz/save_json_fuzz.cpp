// JSON import of both records; accepted records must print and re-read to the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto s = SaveFromJson(text)) {
        std::string once = SaveToJson(*s, true);
        auto again = SaveFromJson(once);
        if (!again || SaveToJson(*again, true) != once) __builtin_trap();
        (void)EncodeSave(*s);
    }
    if (auto l = LogFromJson(text)) {
        std::string once = LogToJson(*l, true);
        auto again = LogFromJson(once);
        if (!again || LogToJson(*again, true) != once) __builtin_trap();
    }
    return 0;
}
