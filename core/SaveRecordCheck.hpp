#pragma once
// What the game can use of a save record, checked the same way when a record is loaded and when
// one is imported. Load mends what it finds (the intent of each mend is plain: a level beyond the
// balance table is its last row, a negative count is none), names every change, and the caller
// keeps the original text first; import refuses anything load would have to mend.
//
// Values the game itself stores stay as they are, even when they look odd: spell points a purchase
// took below zero, potion keys of -1, a cave time of -1, negative seconds of a play-time timer.
#include "core/SaveData.hpp"

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

class SaveRecordCheck {
  public:
    // Counters the game adds to are kept this far from the ends of the 32-bit range, so that a
    // lifetime of additions cannot wrap them.
    static constexpr int kCounterLimit = 1 << 30;

    // One stored int and the range the game can use; values outside are clamped into it.
    struct IntRange {
        const char* key;
        int min;
        int max;
        const char* meaning; // for the message: "beyond the <meaning>"
    };
    static const std::vector<IntRange>& IntRanges();

    // Mends the record in place; one message per change, naming the member and the values
    // (e.g. `keyInt["Level"]: 5000 is beyond the balance table (0 to 1000); set to 1000`).
    static std::vector<std::string> Repair(SaveData& save, int itemCount = SaveData::kItemCount);
    // What Repair would change, without changing anything.
    static std::vector<std::string> Problems(const SaveData& save, int itemCount = SaveData::kItemCount);

    // The largest list or queue capacity and map HashSize that the reference serializer writes for
    // a collection of `count` entries. More only makes the stored record huge, or unreadable for
    // the reference reader.
    static long long MaxCapacity(std::size_t count);
    static long long MaxHashSize(std::size_t count);
};
