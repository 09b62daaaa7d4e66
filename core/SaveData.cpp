/*
 * Creates zero-filled save records and compares two records, including the internal state of their
 * maps.
 */
#include "core/SaveData.hpp"

#include <bit>
#include <cstdint>
#include <vector>

SaveData SaveData::New(int itemCount) {
    SaveData s;
    s.savedItems = eng::DotNetList<int>(std::vector<int>(kPlaceCount, 0));
    // itemCount must not be negative: the cast would turn -1 into a huge size and the vector would
    // throw.
    s.savedCount = eng::DotNetList<int>(std::vector<int>(static_cast<std::size_t>(itemCount), 0));
    return s;
}

bool operator==(const SaveData& a, const SaveData& b) {
    if (!(a.savedItems == b.savedItems && a.cachedItems == b.cachedItems && a.savedCount == b.savedCount &&
          a.keyString == b.keyString && a.keyInt == b.keyInt && a.keyBool == b.keyBool))
        return false;
    // Compared piecewise because float == treats 0.0 and -0.0 as equal, though their bits differ
    // (0x00000000, 0x80000000).
    if (a.keyFloat.HashSize() != b.keyFloat.HashSize() || a.keyFloat.Version() != b.keyFloat.Version())
        return false;
    auto ea = a.keyFloat.Entries(), eb = b.keyFloat.Entries();
    // Equal sizes keep eb[i] in range below; pairing by index makes entry order count.
    if (ea.size() != eb.size()) return false;
    for (std::size_t i = 0; i < ea.size(); ++i)
        if (ea[i].key != eb[i].key ||
            std::bit_cast<std::uint32_t>(ea[i].value) != std::bit_cast<std::uint32_t>(eb[i].value))
            return false;
    return true;
}
