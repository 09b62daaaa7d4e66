#pragma once
// The save record: every persistent value of the game. Members in declared order, which is also
// their order in the stored form. The collections keep the internal state that the stored form
// carries (capacities, change counters, entry order), so that the same operations always give a
// byte-identical stored record.
#include <optional>
#include <string>

#include "platform/serial/DotNetDictionary.hpp"
#include "platform/serial/DotNetList.hpp"
#include "platform/serial/DotNetQueue.hpp"

class SaveData {
  public:
    static constexpr int kPlaceCount = 17; // 7 equipment places + 10 inventory places
    static constexpr int kItemCount = 180; // one count per catalogue entry

    // Empty lists, an empty overflow cache and empty maps.
    SaveData() = default;

    // A new record: 17 places of 0 and 180 counts of 0 (both built from a zeroed array, so the
    // capacity is exact), an empty overflow cache, four never-used maps.
    static SaveData New(int itemCount = kItemCount);

    eng::DotNetList<int> savedItems;
    // Absent only in a record whose stored form holds a null queue.
    std::optional<eng::DotNetQueue<int>> cachedItems = eng::DotNetQueue<int>();
    eng::DotNetList<int> savedCount;
    // A stored value may be null (absent optional); keys never are.
    eng::DotNetDictionary<std::optional<std::string>> keyString;
    eng::DotNetDictionary<int> keyInt;
    eng::DotNetDictionary<float> keyFloat;
    eng::DotNetDictionary<bool> keyBool;

    // Same contents and internal state. Floats compare by bit pattern (NaN equals NaN, -0 is
    // not 0), as the stored form does.
    friend bool operator==(const SaveData& a, const SaveData& b);
};
