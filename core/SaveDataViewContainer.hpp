#pragma once
// The display texts of one save record: what the currency counters and the backup browser show.

#include "core/InventoryItem.hpp"
#include "core/SaveData.hpp"
#include "platform/services/DateTime.hpp"

#include <string>

class SaveDataViewContainer {
  public:
    int id = 0;              // position in the backup browser; 0 for the current record
    std::string gold;        // short notation of "Money", "0" without the key
    std::string diamonds;    // short notation of "Diamonds", "0" without the key
    std::string magicPoints; // "SkillPoint" in decimal, "0" without the key
    std::string level;       // "Level" in decimal, "0" without the key
    std::string keys;        // the number of keys (item 179)
    std::string dateTime;    // dd.MM.yyyy HH:mm:ss
    bool readable = true;    // false for a backup whose record cannot be read: only its date is known

    static constexpr int kKeyItem = ItemIds::Key;

    SaveDataViewContainer() = default;
    SaveDataViewContainer(const SaveData& data, const eng::DateTime& date, int id = 0);
};
