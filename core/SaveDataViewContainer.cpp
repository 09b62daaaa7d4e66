#include "core/SaveDataViewContainer.hpp"

#include "core/CoreKeys.hpp"
#include "core/MoneySystem.hpp"

namespace {

std::string AmountText(const SaveData& data, SaveKey key) {
    const std::optional<std::string>* value = data.keyString.TryGetValue(key.name());
    if (!value) return "0";
    // A null or malformed stored amount reads as 0, like everywhere else.
    return MoneySystem::ValueToUI(BigAmount::Parse(value->value_or("")).ToString());
}

std::string IntText(const SaveData& data, SaveKey key) {
    const int* value = data.keyInt.TryGetValue(key.name());
    return value ? std::to_string(*value) : "0";
}

} // namespace

SaveDataViewContainer::SaveDataViewContainer(const SaveData& data, const eng::DateTime& date, int id_)
    : id(id_) {
    gold = AmountText(data, CoreKeys::Money);
    diamonds = AmountText(data, CoreKeys::Diamonds);
    magicPoints = IntText(data, CoreKeys::SkillPoint);
    level = IntText(data, CoreKeys::Level);
    // An old record with fewer counts simply holds no keys.
    keys = data.savedCount.Count() > kKeyItem ? std::to_string(data.savedCount[kKeyItem]) : "0";
    dateTime = eng::FormatGerman(date);
}
