#pragma once
// Canonical JSON of the save record and the backup log, both directions (for save export and
// import, and for comparing records in tests):
//   {"savedItems":[...],"cachedItems":[... front first] or null,"savedCount":[...],
//    "keyString":{...},"keyInt":{...},"keyFloat":{...},"keyBool":{...}}
//   {"dateTimes":[{"iso":"2024-02-29T23:59:59.9999999","kind":"Local"}, ...]}
// One line ending in a newline, map keys sorted by code point, strings escaping only '"', '\'
// and U+0000-U+001F, floats as the shortest text that reads back exactly (ECMAScript layout,
// "-0", and the strings "NaN", "Infinity", "-Infinity").
//
// With layout, map entries stay in entry-table order and a "$layout" member records what the
// contents alone do not fix (capacities, change counters, queue head, HashSize, non-zero
// values in unused slots, string sharing), so that reading it back and saving gives the same
// stream byte for byte.
#include <string>
#include <string_view>

#include "core/BackUpLog.hpp"
#include "core/SaveData.hpp"
#include "platform/serial/Result.hpp"

std::string SaveToJson(const SaveData& save, bool layout = false, bool shareStrings = false);
std::string LogToJson(const BackUpLog& log, bool layout = false);

// Strict: unknown or missing members, wrong value types, ints outside 32 bits, floats beyond
// the float range, malformed dates and impossible layouts fail with a message naming the
// member (e.g. `keyInt["Level"]: 2147483648 is outside the 32-bit signed range`).
// Without "$layout" the collections are built as plain code would: lists from the array
// (capacity = count), the queue by Enqueue in order, maps by Add in document order.
// `shareStrings` (optional) receives the layout's string-sharing flag (false without one).
eng::Result<SaveData> SaveFromJson(std::string_view json, bool* shareStrings = nullptr);
eng::Result<BackUpLog> LogFromJson(std::string_view json);
