/*
 * Both public functions walk the text with SequenceAt, which judges whether a well-formed sequence
 * starts at a given byte. Sharing it means that repaired text also passes the validity check.
 */
#include "platform/serial/Utf8.hpp"

namespace eng {

namespace {
// Length of the well-formed sequence at s[i], or 0.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    // These bounds apply to the second byte only, where overlong forms, surrogates and values past
    // U+10FFFF show up. ED A0 80 would be U+D800 and fails because A0 exceeds 9F.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c == 0xE0)
        n = 3, lo = 0xA0;
    else if (c == 0xED)
        n = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
        n = 3;
    else if (c == 0xF0)
        n = 4, lo = 0x90;
    else if (c == 0xF4)
        n = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
        n = 4;
    else
        return 0;
    // Tested before any later byte is read, so a sequence cut off by the end never reads past it.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    return n;
}
} // namespace

std::size_t FindInvalidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Fast path over ASCII.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = SequenceAt(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = SequenceAt(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves one byte only, so the next may start a sequence: E2 82 41 gives two U+FFFD,
            // then A.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace eng
