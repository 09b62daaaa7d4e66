#pragma once
// Arithmetic on stored 32-bit ints: done wide, then held at the ends of the range, so a value a
// record brings in can never wrap around.
#include <algorithm>
#include <climits>

inline int SaturatedInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

inline int AddSaturated(int a, long long b) {
    return SaturatedInt(static_cast<long long>(a) + b);
}
