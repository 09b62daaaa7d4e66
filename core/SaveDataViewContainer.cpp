#include "core/SaveDataViewContainer.hpp"

#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"

namespace {

std::string AmountText(const SaveData& data, const char* key) {
    const std::optional<std::string>* value = data.keyString.TryGetValue(key);
    if (!value) return "0";
    // A null or malformed stored amount reads as 0, like everywhere else.
    return MoneySystem::ValueToUI(BigAmount::Parse(value->value_or("")).ToString());
}

std::string IntText(const SaveData& data, const char* key) {
    const int* value = data.keyInt.TryGetValue(key);
    return value ? std::to_string(*value) : "0";
}

} // namespace

SaveDataViewContainer::SaveDataViewContainer(const SaveData& data, const eng::DateTime& date, int id_)
    : id(id_) {
    gold = AmountText(data, "Money");
    diamonds = AmountText(data, "Diamonds");
    magicPoints = IntText(data, "SkillPoint");
    level = IntText(data, "Level");
    // An old record with fewer counts simply holds no keys.
    keys = data.savedCount.Count() > kKeyItem ? std::to_string(data.savedCount[kKeyItem]) : "0";
    dateTime = eng::FormatGerman(date);
}

SaveDataViewContainer SaveDataViewContainer::Current() {
    return InventorySaver::inv->GetSaveDataViewContainer();
}
