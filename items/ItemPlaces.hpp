#pragma once
// Reading and writing single places, counts and the overflow cache of the save record, for the slot
// components. A place or id outside the record reads as 0 and is not written.

#include <optional>

class ItemPlaces {
  public:
    static constexpr int kEquipPlaces = 7; // places 0 to 6; inventory places from 7

    // Number of places in the record (equipment and inventory).
    static int Count();
    static int Get(int place);
    static void Set(int place, int id);
    // savedCount[id]: a stack's size (stackable ids), not a size for wearable ones.
    static int Held(int id);
    static bool CacheEmpty();
    static int CacheSize();
    // The first place holding id, or -1.
    static int Holding(int id);
    // The front of the overflow cache, taken out; nullopt when it is empty. A stackable id whose
    // stack already has a place is dropped from the queue (its count is in that stack).
    static std::optional<int> TakeCached();
};
