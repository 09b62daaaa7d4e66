#pragma once
// The game's uniform random source: seedable, identical on every machine and library version
// (our own mapping from raw bits to ranges), and scriptable so tests can decide the next draws.

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace eng {

class Random {
  public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // Uniform over the half-open range [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Uniform over the closed range [a, b] (either order of bounds).
    float Range(float a, float b);
    // Uniform over [0, 1].
    float Value();
    // Uniform over [-1, 1], always from the generator (never scripted): the rejection samplers of
    // the points inside the unit circle and sphere (platform/engine/RandomPoints.hpp) draw these.
    float SignedUnitOpen();

    // Scripting for tests: the next int draws (Range(int, int)) and float draws (Range(float,
    // float), Value) come from these queues, in order and exactly as given, before the generator
    // is used again. Points inside the circle and sphere always come from the generator.
    void ScriptInts(std::initializer_list<int> values);
    void ScriptFloats(std::initializer_list<float> values);
    void ClearScript();
    std::size_t ScriptedIntsLeft() const { return scriptedInts_.size(); }
    std::size_t ScriptedFloatsLeft() const { return scriptedFloats_.size(); }

    // The process-wide instance the game draws from. SetDefault replaces it (the caller keeps
    // ownership and must restore it, or pass nullptr to return to the built-in one).
    static Random& Default();
    static void SetDefault(Random* replacement);

    // Raw 64-bit output of the generator (xoshiro256**).
    std::uint64_t NextU64();

  private:
    float UnitClosed(); // [0, 1] from 24 random bits

    std::uint64_t s_[4]{};
    std::deque<int> scriptedInts_;
    std::deque<float> scriptedFloats_;
};

// Makes a test's generator the default for its scope.
class ScopedDefaultRandom {
  public:
    explicit ScopedDefaultRandom(Random& r);
    ~ScopedDefaultRandom();
    ScopedDefaultRandom(const ScopedDefaultRandom&) = delete;
    ScopedDefaultRandom& operator=(const ScopedDefaultRandom&) = delete;

  private:
    Random* previous_;
};

} // namespace eng
