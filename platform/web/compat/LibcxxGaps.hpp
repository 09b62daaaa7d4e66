#pragma once
// What the browser build's standard library (libc++ 13) lacks and the game uses: std::bit_cast and the
// floating-point std::to_chars / std::from_chars. Force-included into every file of the web build only;
// the native build uses its library's own. The float text must read and write exactly as the native
// build does (the save's JSON export is compared byte for byte between the two).
#include <version>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

// The float text, on the C library's correctly rounded printf and strtof/strtod. Plain functions, so
// the native tests can hold them against the native library's std::to_chars / std::from_chars.
namespace tapforge_gaps {
using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::is_same_v;
using std::to_chars_result;

// The shortest digits that read back to the same value, in printf's %e form ("1.5e+00"), which is
// the form std::to_chars(..., chars_format::scientific) writes. %.*e rounds the exact value correctly,
// so the first precision that reads back is the shortest and the nearest of its length.
template <class F> inline to_chars_result ShortestScientific(char* first, char* last, F value) {
    char buf[48];
    int n = 0;
    constexpr int kMax = is_same_v<F, float> ? 9 : 17;
    for (int precision = 0; precision < kMax; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
        const F back = is_same_v<F, float> ? static_cast<F>(std::strtof(buf, nullptr))
                                           : static_cast<F>(std::strtod(buf, nullptr));
        if (back == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<std::size_t>(n));
    return {first + n, errc{}};
}

// The extent of a chars_format::general number: [-]digits[.digits][(e|E)[+-]digits], or inf/infinity/
// nan/nan(chars) in any case. nullptr when there is none.
inline const char* GeneralPatternEnd(const char* p, const char* last, bool& anyNonZero) {
    anyNonZero = false;
    if (p < last && *p == '-') ++p;
    auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    auto word = [&](const char* w) {
        const std::size_t len = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < len) return false;
        for (std::size_t i = 0; i < len; ++i)
            if (lower(p[i]) != w[i]) return false;
        return true;
    };
    if (word("infinity")) return p + 8;
    if (word("inf")) return p + 3;
    if (word("nan")) {
        const char* q = p + 3;
        if (q < last && *q == '(') {
            const char* r = q + 1;
            while (r < last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_'))
                ++r;
            if (r < last && *r == ')') return r + 1;
        }
        return q;
    }
    bool digits = false;
    while (p < last && *p >= '0' && *p <= '9') {
        anyNonZero |= *p != '0';
        digits = true;
        ++p;
    }
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') {
            anyNonZero |= *p != '0';
            digits = true;
            ++p;
        }
    }
    if (!digits) return nullptr;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && *q >= '0' && *q <= '9') {
            while (q < last && *q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    return p;
}

template <class F> inline from_chars_result ParseGeneral(const char* first, const char* last, F& value) {
    bool anyNonZero = false;
    const char* end = GeneralPatternEnd(first, last, anyNonZero);
    if (!end) return {first, errc::invalid_argument};
    char small[64];
    char* text = small;
    const std::size_t len = static_cast<std::size_t>(end - first);
    if (len >= sizeof small) text = static_cast<char*>(std::malloc(len + 1));
    if (!text) return {first, errc::not_enough_memory};
    std::memcpy(text, first, len);
    text[len] = '\0';
    const int savedErrno = errno;
    errno = 0;
    const F v = is_same_v<F, float> ? static_cast<F>(std::strtof(text, nullptr))
                                    : static_cast<F>(std::strtod(text, nullptr));
    errno = savedErrno;
    const bool isWord =
        (first < end) &&
        ((*first | 0x20) == 'i' || (*first | 0x20) == 'n' ||
         (*first == '-' && first + 1 < end && ((first[1] | 0x20) == 'i' || (first[1] | 0x20) == 'n')));
    if (text != small) std::free(text);
    // Like the native library: a number too large for the type, or too small to be anything but zero,
    // is out of range and leaves the value as it was.
    if (!isWord && (std::isinf(v) || (v == 0 && anyNonZero))) return {end, errc::result_out_of_range};
    value = v;
    return {end, errc{}};
}

} // namespace tapforge_gaps

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// The game writes floats only in the shortest scientific form.
inline to_chars_result to_chars(char* first, char* last, float value, chars_format) {
    return ::tapforge_gaps::ShortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format) {
    return ::tapforge_gaps::ShortestScientific(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return ::tapforge_gaps::ParseGeneral(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return ::tapforge_gaps::ParseGeneral(first, last, value);
}

} // namespace std
#endif
