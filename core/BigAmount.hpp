#pragma once
// Amounts that grow without bound (hit points, damage, experience, gold, prices): a signed integer of
// any size. Arithmetic is exact; division truncates toward zero. Stored as decimal text.
#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class BigAmount {
  public:
    BigAmount() = default;
    BigAmount(std::int64_t value); // NOLINT(google-explicit-constructor): amounts mix freely with ints
    explicit BigAmount(mpz_class value) : v_(std::move(value)) {}

    // Decimal text with optional surrounding white space and one optional sign ("+" or "-"), nothing
    // else. Anything else (empty, inner blanks, letters, other bases) is nullopt.
    static std::optional<BigAmount> TryParse(std::string_view text);
    // As TryParse, but text that does not parse reads as 0 (a malformed stored amount is 0).
    static BigAmount Parse(std::string_view text);

    // Digits only, a leading "-" when negative, no separators.
    std::string ToString() const;
    // The nearest single-precision value (infinity beyond the float range).
    float ToFloat() const;
    // part / whole as a float for bars, exact enough however large both are (their ratio is taken
    // before converting, so amounts beyond the float range still give a sensible fraction).
    // 0 when whole is 0.
    static float Fraction(const BigAmount& part, const BigAmount& whole);

    int Sign() const noexcept { return sgn(v_); }
    bool IsZero() const noexcept { return sgn(v_) == 0; }
    // Number of binary digits of the magnitude (0 for 0).
    std::size_t BitLength() const noexcept;
    const mpz_class& mpz() const noexcept { return v_; }

    BigAmount& operator+=(const BigAmount& o);
    BigAmount& operator-=(const BigAmount& o);
    BigAmount& operator*=(const BigAmount& o);
    // Truncates toward zero. Dividing by 0 gives 0 (and % by 0 gives 0) rather than ending the game.
    BigAmount& operator/=(const BigAmount& o);
    BigAmount& operator%=(const BigAmount& o);
    BigAmount& operator+=(std::int64_t o);
    BigAmount& operator-=(std::int64_t o);
    BigAmount& operator*=(std::int64_t o);
    BigAmount& operator/=(std::int64_t o);
    BigAmount& operator%=(std::int64_t o);

    BigAmount operator-() const { return BigAmount(mpz_class(-v_)); }
    BigAmount operator+() const { return *this; }

    friend BigAmount operator+(BigAmount a, const BigAmount& b) { return a += b; }
    friend BigAmount operator-(BigAmount a, const BigAmount& b) { return a -= b; }
    friend BigAmount operator*(BigAmount a, const BigAmount& b) { return a *= b; }
    friend BigAmount operator/(BigAmount a, const BigAmount& b) { return a /= b; }
    friend BigAmount operator%(BigAmount a, const BigAmount& b) { return a %= b; }
    friend BigAmount operator+(BigAmount a, std::int64_t b) { return a += b; }
    friend BigAmount operator-(BigAmount a, std::int64_t b) { return a -= b; }
    friend BigAmount operator*(BigAmount a, std::int64_t b) { return a *= b; }
    friend BigAmount operator/(BigAmount a, std::int64_t b) { return a /= b; }
    friend BigAmount operator%(BigAmount a, std::int64_t b) { return a %= b; }
    friend BigAmount operator+(std::int64_t a, const BigAmount& b) { return BigAmount(a) += b; }
    friend BigAmount operator-(std::int64_t a, const BigAmount& b) { return BigAmount(a) -= b; }
    friend BigAmount operator*(std::int64_t a, const BigAmount& b) { return BigAmount(a) *= b; }
    friend BigAmount operator/(std::int64_t a, const BigAmount& b) { return BigAmount(a) /= b; }
    friend BigAmount operator%(std::int64_t a, const BigAmount& b) { return BigAmount(a) %= b; }

    friend bool operator==(const BigAmount& a, const BigAmount& b) { return cmp(a.v_, b.v_) == 0; }
    friend bool operator==(const BigAmount& a, std::int64_t b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const BigAmount& a, const BigAmount& b) {
        return cmp(a.v_, b.v_) <=> 0;
    }
    friend std::strong_ordering operator<=>(const BigAmount& a, std::int64_t b) {
        return Compare(a, b) <=> 0;
    }

  private:
    static int Compare(const BigAmount& a, std::int64_t b) noexcept;
    mpz_class v_;
};

// For test failure messages.
void PrintTo(const BigAmount& value, std::ostream* os);
