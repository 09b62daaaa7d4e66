/*
 * Expands one 64-bit seed into four state words and maps the generator's raw output to int and
 * float ranges. Both Range overloads take from their script queue first and touch the generator
 * only when it is empty, so scripted draws do not advance the random sequence. Default hands out
 * either the replacement or a built-in instance.
 */
#include "platform/services/Random.hpp"

#include <algorithm>
#include <limits>
#include <random>

namespace eng {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    // k must be 1 to 63, since shifting by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

std::uint64_t EntropySeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

Random* g_replacement = nullptr;

} // namespace

Random::Random() : Random(EntropySeed()) {}
Random::Random(std::uint64_t seed) {
    Seed(seed);
}

// Script queues are left as they are; ClearScript empties them.
void Random::Seed(std::uint64_t seed) {
    // SplitMix64 never yields an all-zero state from four consecutive outputs.
    for (auto& word : s_)
        word = SplitMix64(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below. The updates build on each other, so reordering them gives
    // a different sequence.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (!scriptedInts_.empty()) {
        const int v = scriptedInts_.front();
        scriptedInts_.pop_front();
        return v;
    }
    if (b <= a) return a;
    // Widened first, because b - a can overflow int: the full int range gives 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Reject the top partial block of 2^64 so every residue is equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t r;
    // For a span of 6, limit is 2^64 - 4, a multiple of 6, so just the top four values are drawn
    // again.
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::UnitClosed() {
    constexpr float top = static_cast<float>((1u << 24) - 1);
    // The shift leaves 24 bits, which a float holds exactly: 0 gives 0 and 16777215 gives exactly
    // 1.
    return static_cast<float>(NextU64() >> 40) / top;
}

float Random::SignedUnitOpen() {
    return UnitClosed() * 2.0f - 1.0f;
}

float Random::Range(float a, float b) {
    if (!scriptedFloats_.empty()) {
        const float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        return v;
    }
    const float v = a + (b - a) * UnitClosed();
    // Rounding in the product must not step outside the bounds.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::ScriptInts(std::initializer_list<int> values) {
    scriptedInts_.insert(scriptedInts_.end(), values.begin(), values.end());
}

void Random::ScriptFloats(std::initializer_list<float> values) {
    scriptedFloats_.insert(scriptedFloats_.end(), values.begin(), values.end());
}

void Random::ClearScript() {
    scriptedInts_.clear();
    scriptedFloats_.clear();
}

Random& Random::Default() {
    static Random builtIn;
    return g_replacement ? *g_replacement : builtIn;
}

void Random::SetDefault(Random* replacement) {
    g_replacement = replacement;
}

// The old pointer is saved before it is replaced, so nested scopes must end in reverse order.
ScopedDefaultRandom::ScopedDefaultRandom(Random& r) : previous_(g_replacement) {
    Random::SetDefault(&r);
}
ScopedDefaultRandom::~ScopedDefaultRandom() {
    Random::SetDefault(previous_);
}

} // namespace eng
