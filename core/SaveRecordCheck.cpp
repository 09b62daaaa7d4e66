/*
 * Finds values in a save record that lie outside the allowed ranges and puts them right. Each step
 * edits the record in place and adds one line of text per change to a shared list, so an empty
 * list means that the record was left as it was. Lists and the queue are copied out, corrected and
 * rebuilt only when something is wrong with them. Problems runs the same steps on a copy, which
 * keeps the report and the repair in agreement.
 */
#include "core/SaveRecordCheck.hpp"

#include "core/BalanceTable.hpp"
#include "core/BigAmount.hpp"

#include <algorithm>

namespace {

// A collection emptied by the game keeps its size; this much room beyond twice the entries
// covers that.
constexpr int kLayoutSlack = 4096;
// Levels run from 0 to the balance table's last playable row; both big tracks have as many.
constexpr int kMaxLevel = static_cast<int>(BalanceTable::kLevels) - 2;
// One less than the count, where kMaxLevel takes off two. Both serve as inclusive upper bounds in
// IntRanges.
constexpr int kMaxCritLevel = static_cast<int>(BalanceTable::kCritLevels) - 1;

// Puts the key between quotes without escaping it, which is enough for the fixed key names it is
// called with.
std::string KeyName(const char* map, const std::string& key) {
    return std::string(map) + "[\"" + key + "\"]";
}

std::string Range(int lo, int hi) {
    return "(" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
}

// A list rebuilt from its entries as plain code would: capacity = count.
eng::DotNetList<int> Rebuilt(std::vector<int> items) {
    return eng::DotNetList<int>(std::move(items));
}

// Adding the entries to a fresh map in ForEach order keeps their order and lets the map choose its
// own size again. The message is built first, while the old size can still be read.
template <class V>
void CheckHashSize(eng::DotNetDictionary<V>& map, const char* name, std::vector<std::string>& changes) {
    const auto count = static_cast<std::size_t>(map.Count());
    if (map.HashSize() <= SaveRecordCheck::MaxHashSize(count)) return;
    changes.push_back(std::string(name) + ": HashSize " + std::to_string(map.HashSize()) +
                      " is more than the reference serializer writes for " + std::to_string(count) +
                      " entries; the map was rebuilt");
    eng::DotNetDictionary<V> fresh;
    map.ForEach([&](const auto& e) { fresh.Add(e.key, e.value); });
    map = std::move(fresh);
}

// Rebuilding drops the unused slots and whatever they held; the entries stay the same.
void CheckCapacity(eng::DotNetList<int>& list, const char* name, std::vector<std::string>& changes) {
    const auto count = static_cast<std::size_t>(list.Count());
    if (list.Capacity() <= SaveRecordCheck::MaxCapacity(count)) return;
    changes.push_back(std::string(name) + ": capacity " + std::to_string(list.Capacity()) +
                      " is more than the reference serializer writes for " + std::to_string(count) +
                      " entries; trimmed");
    list = Rebuilt(list.ToVector());
}

void RepairPlaces(SaveData& save, int itemCount, std::vector<std::string>& changes) {
    std::vector<int> places = save.savedItems.ToVector();
    bool changed = false;
    // 0 is accepted, since it marks an empty place; RepairCache, by contrast, drops it.
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i] < 0 || places[i] >= itemCount) {
            changes.push_back("savedItems[" + std::to_string(i) + "]: " + std::to_string(places[i]) +
                              " is not an item id (0 to " + std::to_string(itemCount - 1) +
                              "); the place was emptied");
            places[i] = 0;
            changed = true;
        }
    // 7 equipment places and inventory places in rows of 5: fill the last row, never drop a place.
    const std::size_t size = places.size();
    // Raising the size to kPlaceCount first keeps the unsigned subtraction below from wrapping.
    // The next line then fills the last row: 19 places are 2 beyond 17, so 3 are added to make 22.
    // The outer % 5 turns the 5 that a full row would give into 0, so 17 stays 17.
    std::size_t want = std::max<std::size_t>(size, SaveData::kPlaceCount);
    want += (5 - (want - SaveData::kPlaceCount) % 5) % 5;
    if (want != size) {
        changes.push_back("savedItems: holds " + std::to_string(size) +
                          " places, expected 17, 22, 27, ...; " + "resized to " + std::to_string(want) +
                          " with empty places");
        places.resize(want, 0);
        changed = true;
    }
    // A rebuilt list has a capacity equal to its count, so the capacity needs a check only when
    // nothing else was changed.
    if (changed)
        save.savedItems = Rebuilt(std::move(places));
    else
        CheckCapacity(save.savedItems, "savedItems", changes);
}

// The index into the list is the item id, so there must be exactly itemCount counts.
void RepairCounts(SaveData& save, int itemCount, std::vector<std::string>& changes) {
    std::vector<int> counts = save.savedCount.ToVector();
    bool changed = false;
    if (counts.size() != static_cast<std::size_t>(itemCount)) {
        changes.push_back("savedCount: holds " + std::to_string(counts.size()) +
                          " counts, expected one per item (" + std::to_string(itemCount) + "); " +
                          (counts.size() < static_cast<std::size_t>(itemCount)
                               ? "the missing ones are 0"
                               : "the counts of unknown ids were dropped"));
        // Resizing comes before the search for negative counts, so dropped counts are covered by
        // the one message above and not listed singly.
        counts.resize(static_cast<std::size_t>(itemCount), 0);
        changed = true;
    }
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] < 0) {
            changes.push_back("savedCount[" + std::to_string(i) + "]: " + std::to_string(counts[i]) +
                              " is negative; set to 0");
            counts[i] = 0;
            changed = true;
        }
    if (changed)
        save.savedCount = Rebuilt(std::move(counts));
    else
        CheckCapacity(save.savedCount, "savedCount", changes);
}

// An absent queue stays absent, and one whose entries are all dropped becomes empty, not absent.
// The ids that remain keep their order.
void RepairCache(SaveData& save, int itemCount, std::vector<std::string>& changes) {
    if (!save.cachedItems) return;
    const eng::DotNetQueue<int>& queue = *save.cachedItems;
    std::vector<int> kept;
    bool changed = false;
    for (int i = 0; i < queue.Count(); ++i) {
        const int id = queue.At(i);
        if (id <= 0 || id >= itemCount) {
            changes.push_back("cachedItems[" + std::to_string(i) + "]: " + std::to_string(id) +
                              " is not an item id (1 to " + std::to_string(itemCount - 1) + "); dropped");
            changed = true;
        } else {
            kept.push_back(id);
        }
    }
    // Dropping an entry already leads to a rebuild, so a large capacity is reported only when it
    // is the sole reason for one.
    if (!changed &&
        queue.Capacity() > SaveRecordCheck::MaxCapacity(static_cast<std::size_t>(queue.Count()))) {
        changes.push_back("cachedItems: capacity " + std::to_string(queue.Capacity()) +
                          " is more than the reference serializer writes for " +
                          std::to_string(queue.Count()) + " entries; trimmed");
        changed = true;
    }
    if (!changed) return;
    // Filled from `kept`, not from `queue`, which refers to the very object replaced by the
    // assignment at the end.
    eng::DotNetQueue<int> fresh;
    for (int id : kept)
        fresh.Enqueue(id);
    save.cachedItems = std::move(fresh);
}

// Moves a value to the nearer end of its range: a "Dmg" of -3 becomes 0. Keys the record does not
// have are not added.
void RepairInts(SaveData& save, std::vector<std::string>& changes) {
    for (const SaveRecordCheck::IntRange& r : SaveRecordCheck::IntRanges()) {
        const int* v = save.keyInt.TryGetValue(r.key);
        if (!v || (*v >= r.min && *v <= r.max)) continue;
        // Copied out because `v` points into the map that Set is about to change.
        const int was = *v;
        const int now = std::clamp(was, r.min, r.max);
        changes.push_back(KeyName("keyInt", r.key) + ": " + std::to_string(was) + " is beyond the " +
                          r.meaning + " " + Range(r.min, r.max) + "; set to " + std::to_string(now));
        save.keyInt.Set(r.key, now);
    }
}

// Acts on negative amounts only. A missing key, a null, zero and text that does not parse as an
// amount are left alone. A long number is cut to 40 characters in the message.
void RepairHealth(SaveData& save, std::vector<std::string>& changes) {
    const auto* v = save.keyString.TryGetValue("Health");
    if (!v || !v->has_value()) return;
    const std::optional<BigAmount> hp = BigAmount::TryParse(**v);
    if (!hp || hp->Sign() >= 0) return;
    changes.push_back(KeyName("keyString", "Health") + ": " +
                      (v->value().size() > 40 ? v->value().substr(0, 40) + "..." : v->value()) +
                      " hit points are negative; set to 0");
    save.keyString.Set("Health", std::string("0"));
}

} // namespace

// Both ends of a range are allowed values, and the last field is wording for RepairInts' message.
// The table is built on the first call and then shared, so the returned reference stays valid.
const std::vector<SaveRecordCheck::IntRange>& SaveRecordCheck::IntRanges() {
    static const std::vector<IntRange> ranges{
        {"Level", 0, kMaxLevel, "balance table"},
        {"Dmg", 0, kMaxLevel, "damage track"},
        {"Hp", 0, kMaxLevel, "health track"},
        {"CritChance", 0, kMaxCritLevel, "critical chance track"},
        {"CritMult", 0, kMaxCritLevel, "critical damage track"},
        // Points are spent in whole steps and earned a few per level; spell points may go below
        // zero (a purchase can take more than there is), upgrade points never do.
        {"UpgradePoints", 0, kCounterLimit, "range of upgrade points"},
        {"SkillPoint", -kCounterLimit, kCounterLimit, "range of spell points"},
        // Lifetime counters for the achievements.
        {"AchieveMob", 0, kCounterLimit, "range of a kill counter"},
        {"AchieveDie", 0, kCounterLimit, "range of a death counter"},
        {"AchieveMiss", 0, kCounterLimit, "range of a miss counter"},
    };
    return ranges;
}

// Twice the entries, but at least kLayoutSlack: 17 entries may have a capacity of 4096, and 3000
// entries one of 6000. The import of JSON layouts applies the same limit.
long long SaveRecordCheck::MaxCapacity(std::size_t count) {
    return std::max<long long>(2LL * static_cast<long long>(count), kLayoutSlack);
}

// The same rule, rounded to a prime by GetPrime because hash sizes are primes. The cap at 2^30
// keeps the value within an int before the cast.
long long SaveRecordCheck::MaxHashSize(std::size_t count) {
    const long long twice = std::max<long long>(2LL * static_cast<long long>(count), kLayoutSlack);
    return eng::dotnet::GetPrime(static_cast<int>(std::min<long long>(twice, 1 << 30)));
}

// Valid ids lie below itemCount. The maps are checked for size last, so a rebuilt map takes over
// values that are already corrected. The order of the calls is also the order of the messages.
std::vector<std::string> SaveRecordCheck::Repair(SaveData& save, int itemCount) {
    std::vector<std::string> changes;
    RepairPlaces(save, itemCount, changes);
    RepairCache(save, itemCount, changes);
    RepairCounts(save, itemCount, changes);
    RepairHealth(save, changes);
    RepairInts(save, changes);
    CheckHashSize(save.keyString, "keyString", changes);
    CheckHashSize(save.keyInt, "keyInt", changes);
    CheckHashSize(save.keyFloat, "keyFloat", changes);
    CheckHashSize(save.keyBool, "keyBool", changes);
    return changes;
}

// The record passed in is not touched; the price is a full copy for each call.
std::vector<std::string> SaveRecordCheck::Problems(const SaveData& save, int itemCount) {
    SaveData copy = save;
    return Repair(copy, itemCount);
}
