/*
 * Reads the seconds stored under a key, keeping a missing key apart from a stored zero, and
 * compares two readings bit by bit.
 */
#include "timers/StoredSeconds.hpp"

#include "core/InventorySaver.hpp"

#include <cstring>

std::optional<float> StoredSeconds::Read(SaveKey key) {
    const InventorySaver& inv = InventorySaver::Store();
    if (!inv.HasKey(key)) return std::nullopt;
    return inv.GetFloat(key, 0.0f);
}

bool StoredSeconds::Same(const std::optional<float>& a, const std::optional<float>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || std::memcmp(&*a, &*b, sizeof(float)) == 0;
}
