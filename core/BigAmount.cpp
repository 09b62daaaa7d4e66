#include "core/BigAmount.hpp"

#include <charconv>
#include <cmath>
#include <ostream>

namespace {

// The white space a stored amount may carry around its digits (tab, line feed, vertical tab, form
// feed, carriage return and blank).
bool IsBlank(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Up to 18 digits fit an int64 without overflow checks.
constexpr std::size_t kShortDigits = 18;

// The magnitude shifted down so that at most `bits` significant bits remain; `dropped` counts the
// bits removed and `sticky` tells whether any of them was set.
std::uint64_t TopBits(const mpz_class& v, std::size_t bits, std::size_t& dropped, bool& sticky) {
    const std::size_t n = mpz_sizeinbase(v.get_mpz_t(), 2);
    dropped = n > bits ? n - bits : 0;
    mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), v.get_mpz_t(), dropped);
    sticky = dropped > 0 && mpz_scan1(v.get_mpz_t(), 0) < dropped;
    mpz_abs(top.get_mpz_t(), top.get_mpz_t());
    return static_cast<std::uint64_t>(mpz_get_ui(top.get_mpz_t()));
}

} // namespace

BigAmount::BigAmount(std::int64_t value) : v_(static_cast<long>(value)) {}

std::optional<BigAmount> BigAmount::TryParse(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) return std::nullopt;
    for (std::size_t i = b; i < e; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;

    const std::string_view digits = text.substr(b, e - b);
    BigAmount out;
    if (digits.size() <= kShortDigits) {
        std::int64_t v = 0;
        for (char c : digits)
            v = v * 10 + (c - '0');
        out.v_ = static_cast<long>(negative ? -v : v);
        return out;
    }
    // The digits were checked above, so GMP's own leniency (inner blanks, prefixes) never applies.
    const std::string copy(digits);
    mpz_set_str(out.v_.get_mpz_t(), copy.c_str(), 10);
    if (negative) mpz_neg(out.v_.get_mpz_t(), out.v_.get_mpz_t());
    return out;
}

BigAmount BigAmount::Parse(std::string_view text) {
    if (auto v = TryParse(text)) return std::move(*v);
    return BigAmount();
}

std::string BigAmount::ToString() const {
    if (v_.fits_slong_p()) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v_.get_si());
        return std::string(buf, r.ptr);
    }
    std::string out(mpz_sizeinbase(v_.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(out.data(), 10, v_.get_mpz_t());
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

float BigAmount::ToFloat() const {
    // Keep 26 bits plus a sticky bit so the single conversion to float rounds correctly (a detour
    // through double would round twice).
    std::size_t dropped = 0;
    bool sticky = false;
    std::uint64_t top = TopBits(v_, 26, dropped, sticky);
    if (sticky) top |= 1;
    if (dropped > 200) dropped = 200; // far beyond the float range either way
    float f = std::ldexp(static_cast<float>(top), static_cast<int>(dropped));
    return Sign() < 0 ? -f : f;
}

float BigAmount::Fraction(const BigAmount& part, const BigAmount& whole) {
    if (whole.IsZero()) return 0.0f;
    // Shift both by the same power of two so the larger keeps 62 bits; the ratio is unchanged up to
    // rounding far below float precision.
    const std::size_t n = std::max(part.BitLength(), whole.BitLength());
    const std::size_t shift = n > 62 ? n - 62 : 0;
    mpz_class p, w;
    mpz_tdiv_q_2exp(p.get_mpz_t(), part.v_.get_mpz_t(), shift);
    mpz_tdiv_q_2exp(w.get_mpz_t(), whole.v_.get_mpz_t(), shift);
    if (sgn(w) == 0) return 0.0f; // whole is negligible next to part: no meaningful fraction
    const double ratio = mpz_get_d(p.get_mpz_t()) / mpz_get_d(w.get_mpz_t());
    return static_cast<float>(ratio);
}

std::size_t BigAmount::BitLength() const noexcept {
    return sgn(v_) == 0 ? 0 : mpz_sizeinbase(v_.get_mpz_t(), 2);
}

BigAmount& BigAmount::operator+=(const BigAmount& o) {
    v_ += o.v_;
    return *this;
}
BigAmount& BigAmount::operator-=(const BigAmount& o) {
    v_ -= o.v_;
    return *this;
}
BigAmount& BigAmount::operator*=(const BigAmount& o) {
    v_ *= o.v_;
    return *this;
}
BigAmount& BigAmount::operator/=(const BigAmount& o) {
    if (sgn(o.v_) == 0)
        v_ = 0;
    else
        mpz_tdiv_q(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
    return *this;
}
BigAmount& BigAmount::operator%=(const BigAmount& o) {
    if (sgn(o.v_) == 0)
        v_ = 0;
    else
        mpz_tdiv_r(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
    return *this;
}
BigAmount& BigAmount::operator+=(std::int64_t o) {
    v_ += static_cast<long>(o);
    return *this;
}
BigAmount& BigAmount::operator-=(std::int64_t o) {
    v_ -= static_cast<long>(o);
    return *this;
}
BigAmount& BigAmount::operator*=(std::int64_t o) {
    v_ *= static_cast<long>(o);
    return *this;
}
BigAmount& BigAmount::operator/=(std::int64_t o) {
    if (o > 0) { // the common case (percentages): no temporary amount
        mpz_tdiv_q_ui(v_.get_mpz_t(), v_.get_mpz_t(), static_cast<unsigned long>(o));
        return *this;
    }
    return *this /= BigAmount(o);
}
BigAmount& BigAmount::operator%=(std::int64_t o) {
    if (o > 0) {
        mpz_tdiv_r_ui(v_.get_mpz_t(), v_.get_mpz_t(), static_cast<unsigned long>(o));
        return *this;
    }
    return *this %= BigAmount(o);
}

int BigAmount::Compare(const BigAmount& a, std::int64_t b) noexcept {
    const int c = mpz_cmp_si(a.v_.get_mpz_t(), static_cast<long>(b));
    return (c > 0) - (c < 0);
}

void PrintTo(const BigAmount& value, std::ostream* os) {
    *os << value.ToString();
}
