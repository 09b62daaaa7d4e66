#pragma once
// Standard base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), as the stored records use.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/Result.hpp"

namespace eng {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Appends to `out` (lets callers reuse a buffer).
void Base64EncodeTo(std::span<const std::uint8_t> bytes, std::string& out);

// Strict: the length must be a multiple of 4, only the alphabet above, "=" only as one or two
// final characters, and the unused bits before the padding must be zero. Anything else
// (whitespace, line breaks, URL-safe letters, missing padding) fails with a message naming the
// offset.
Result<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
// Same, into a caller's buffer (cleared first); returns an empty string on success.
std::string Base64DecodeTo(std::string_view text, std::vector<std::uint8_t>& out);

} // namespace eng
