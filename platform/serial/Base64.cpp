/*
 * Converts bytes to padded base64 text and back. Both directions use one alphabet, from which the
 * decode table is built at compile time, so they cannot drift apart. The functions that return a
 * value wrap the ones that fill a caller's buffer. Decoding errors travel as message text, where
 * an empty string means success, and a failed decode leaves the buffer empty.
 */
#include "platform/serial/Base64.hpp"

#include <array>

namespace eng {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> t{};
    // -1 marks bytes outside the alphabet, and '=' is one of them, so misplaced padding is caught
    // by the same test as a bad character.
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return t;
}
constexpr auto kDecode = MakeDecodeTable();

std::string Describe(unsigned char c) {
    if (c >= 0x21 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    static const char* hex = "0123456789abcdef";
    return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
}
} // namespace

void Base64EncodeTo(std::span<const std::uint8_t> in, std::string& out) {
    const std::size_t start = out.size();
    // Four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8. The
    // write pointer is taken after this, as resizing may move the buffer.
    out.resize(start + (in.size() + 2) / 3 * 4);
    char* o = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    // One byte left gives two characters and "==", two give three and "=". The single byte 'M'
    // becomes "TQ==".
    if (std::size_t rest = in.size() - i; rest > 0) {
        std::uint32_t v = std::uint32_t{in[i]} << 16;
        if (rest == 2) v |= std::uint32_t{in[i + 1]} << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    Base64EncodeTo(bytes, out);
    return out;
}

std::string Base64DecodeTo(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    if (text.size() % 4 != 0)
        return "base64: length " + std::to_string(text.size()) + " is not a multiple of 4";
    if (text.empty()) return {};
    std::size_t pad = 0;
    // The text has at least 4 characters here, so looking at the second last is in range.
    if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t body = text.size() - pad;
    out.resize(text.size() / 4 * 3 - pad);
    std::uint8_t* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    auto bad = [&](std::size_t at) {
        out.clear();
        if (s[at] == '=') return "base64: '=' at offset " + std::to_string(at) + " before the end";
        return "base64: " + Describe(s[at]) + " at offset " + std::to_string(at) + " is not in the alphabet";
    };
    std::size_t i = 0;
    // A padded last group is kept out of the main loop, which accepts alphabet characters only.
    const std::size_t full = pad ? text.size() - 4 : text.size();
    for (; i < full; i += 4) {
        int a = kDecode[s[i]], b = kDecode[s[i + 1]], c = kDecode[s[i + 2]], d = kDecode[s[i + 3]];
        // The OR is negative if any of the four is -1, so one test covers the group. The scan
        // below needs no bound because it must meet that character.
        if ((a | b | c | d) < 0) {
            for (std::size_t k = i;; ++k)
                if (kDecode[s[k]] < 0) return bad(k);
        }
        std::uint32_t v =
            (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | std::uint32_t(d);
        *o++ = static_cast<std::uint8_t>(v >> 16);
        *o++ = static_cast<std::uint8_t>(v >> 8);
        *o++ = static_cast<std::uint8_t>(v);
    }
    if (pad) {
        for (std::size_t k = i; k < body; ++k)
            if (kDecode[s[k]] < 0) return bad(k);
        std::uint32_t v = (std::uint32_t(kDecode[s[i]]) << 18) | (std::uint32_t(kDecode[s[i + 1]]) << 12);
        if (pad == 1) v |= std::uint32_t(kDecode[s[i + 2]]) << 6;
        // With two pads 12 bits carry 8, with one pad 18 bits carry 16, and the spare ones must be
        // zero. "TR==" leaves 0x1000 and fails, so each byte string has just one accepted text.
        if ((pad == 2 && (v & 0xFFFF)) || (pad == 1 && (v & 0xFF))) {
            out.clear();
            return "base64: the bits before the padding at offset " + std::to_string(body - 1) +
                   " are not zero";
        }
        *o++ = static_cast<std::uint8_t>(v >> 16);
        if (pad == 1) *o++ = static_cast<std::uint8_t>(v >> 8);
    }
    return {};
}

Result<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::string err = Base64DecodeTo(text, out);
    if (!err.empty()) return Result<std::vector<std::uint8_t>>::Fail(std::move(err));
    return out;
}

} // namespace eng
