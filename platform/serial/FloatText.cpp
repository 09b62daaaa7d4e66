/*
 * Turns 32-bit floats into decimal text and back. AppendFloat deals with NaN, the infinities and
 * zero first, then takes its digits from std::to_chars and places the decimal point itself.
 * ParseFloatExact leaves the rounding to std::from_chars and scans the text again when the result
 * is out of range.
 */
#include "platform/serial/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace eng {

void AppendFloat(std::string& out, float f) {
    if (std::isnan(f)) {
        out += "NaN";
        return;
    }
    if (std::isinf(f)) {
        out += f > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // Both zeros compare equal to 0, so the sign bit is what tells "-0" from "0".
    if (f == 0) {
        out += std::signbit(f) ? "-0" : "0";
        return;
    }
    // Shortest round-trip digits in scientific form: [-]d[.ddd]e[+-]xx
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    const char* p = buf;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char digits[16];
    int k = 0;
    const char* e = p;
    while (*e != 'e') {
        if (*e != '.') digits[k++] = *e;
        ++e;
    }
    int exp = 0;
    // from_chars accepts a minus sign but no plus, so a '+' has to be skipped first.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exp);
    while (k > 1 && digits[k - 1] == '0')
        --k;
    const int n = exp + 1; // value = 0.digits * 10^n
    // 180 arrives as "1.8e+02": digits "18", exp 2, n 3, so one zero follows the digits.
    if (k <= n && n <= 21) {
        out.append(digits, static_cast<std::size_t>(k));
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits + n, static_cast<std::size_t>(k - n));
    } else if (-6 < n && n <= 0) {
        // 0.00001 has exp -5 and n -4, so four zeros go before its digit; 1e-7 has n -6 and takes
        // the exponent form below.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out.append(digits, static_cast<std::size_t>(k));
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(k - 1));
        }
        out += 'e';
        out += exp >= 0 ? '+' : '-';
        out += std::to_string(exp >= 0 ? exp : -exp);
    }
}

std::string FormatFloat(float f) {
    std::string s;
    AppendFloat(s, f);
    return s;
}

std::optional<float> ParseFloatExact(std::string_view text) {
    float f = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto res = std::from_chars(first, last, f, std::chars_format::general);
    // The whole text must be consumed: "1x" is refused.
    if (res.ptr != last) return std::nullopt;
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range is either overflow (refused) or underflow (rounds to zero): tell them
        // apart by the decimal exponent of the leading significant digit.
        bool neg = text.front() == '-';
        long long pointPos = 0, firstDigit = -1, idx = 0, exp = 0;
        std::size_t i = neg ? 1 : 0;
        bool afterPoint = false;
        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
            if (text[i] == '.') {
                afterPoint = true;
                continue;
            }
            if (!afterPoint) ++pointPos;
            if (firstDigit < 0 && text[i] != '0') firstDigit = idx;
            ++idx;
        }
        if (i < text.size()) {
            bool eneg = false;
            ++i;
            if (text[i] == '+' || text[i] == '-') eneg = text[i++] == '-';
            // The cap keeps exp * 10 from overflowing, however many exponent digits follow.
            for (; i < text.size(); ++i)
                exp = std::min<long long>(exp * 10 + (text[i] - '0'), 100000);
            if (eneg) exp = -exp;
        }
        if (firstDigit < 0) return neg ? -0.0f : 0.0f;
        // "1e39" gives 1 - 0 + 39 = 40 and is refused; "1e-50" gives 1 - 0 - 50 = -49 and becomes
        // zero.
        long long magnitude = pointPos - firstDigit + exp; // value < 10^magnitude
        if (magnitude <= 0) return neg ? -0.0f : 0.0f;
        return std::nullopt;
    }
    if (res.ec != std::errc()) return std::nullopt;
    if (std::isinf(f)) return std::nullopt;
    return f;
}

} // namespace eng
