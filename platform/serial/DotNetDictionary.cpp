/*
 * Picks the sizes that DotNetDictionary reports as its HashSize. The first insertion into a map of
 * size 0 takes GetPrime(0), which is 3, and a full slot table goes through ExpandPrime, which
 * doubles the size and lets GetPrime round it up. The results are part of the stored state, so
 * changing the table or the search changes written records.
 */
#include "platform/serial/DotNetDictionary.hpp"

namespace eng::dotnet {

namespace {
// The sizes the runtime's hash tables take: primes, each roughly 1.2 times the last.
constexpr int kPrimes[] = {3,       7,       11,      17,      23,      29,      37,      47,      59,
                           71,      89,      107,     131,     163,     197,     239,     293,     353,
                           431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
                           2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
                           12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
                           62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
                           324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
                           1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(long long c) {
    if (c < 2) return false;
    if ((c & 1) == 0) return c == 2;
    for (long long d = 3; d * d <= c; d += 2)
        if (c % d == 0) return false;
    return true;
}
} // namespace

int GetPrime(int min) {
    // The table ascends, so the first match is the smallest that fits.
    for (int p : kPrimes)
        if (p >= min) return p;
    // Beyond the table the runtime searches odd primes that are not 1 modulo its hash prime 101.
    for (long long c = min | 1; c < 0x7FFFFFFF; c += 2)
        if (IsPrime(c) && (c - 1) % 101 != 0) return static_cast<int>(c);
    return min;
}

int ExpandPrime(int oldSize) {
    // Widened so that doubling cannot overflow. Example: 3 doubles to 6 and becomes 7, then 14
    // becomes 17.
    long long newSize = 2LL * oldSize;
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
    if (newSize > 0x7FFFFFFF) return oldSize;
    return GetPrime(static_cast<int>(newSize));
}

} // namespace eng::dotnet
