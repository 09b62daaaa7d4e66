#pragma once
// The seconds a running timer keeps under its save key. A timer remembers what the key held when it last
// read or wrote it; a different value since means another writer stored something (the death screen's
// new penalty, a potion granted elsewhere), which the timer takes over instead of overwriting.

#include "core/SaveKey.hpp"

#include <optional>

class StoredSeconds {
  public:
    // What the store holds under `key` now; nothing when the key is not there.
    static std::optional<float> Read(SaveKey key);
    // Whether two readings are the same to the bit, so that a value written back unchanged is never
    // taken for another writer's.
    static bool Same(const std::optional<float>& a, const std::optional<float>& b);
};
