#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Offset of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or npos when all of it is.
std::size_t FindInvalidUtf8(std::string_view s);
inline bool IsValidUtf8(std::string_view s) {
    return FindInvalidUtf8(s) == std::string_view::npos;
}
// Every byte that does not start a well-formed sequence replaced by U+FFFD (one per byte, so a
// truncated sequence gives one per byte it has); well-formed sequences are kept as they are.
std::string SanitizeUtf8(std::string_view s);

} // namespace eng
