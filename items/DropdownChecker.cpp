/*
 * Start labels the options in the player's language, selects the material for the player's level
 * and calls OnChanged. OnChanged turns the selected option into recipes and hands one to each
 * recipe slot, along with the option number. It also runs after each craft, so it must be
 * repeatable without changing the selection.
 */
#include "items/DropdownChecker.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "items/CraftItemSlot.hpp"
#include "items/ItemView.hpp"

// Entry i labels option i, and the same number selects the recipes and the ore, so the order of
// these tables must not change on its own.
const std::array<const char*, kMaterialCount> DropdownChecker::RusOre{
    "Медь",      "Олово",   "Железо",  "Свинец",     "Серебро",  "Золото",  "Платина",
    "Вольфрам",  "Кримтан", "Титан",   "Ископаемый", "Обсидиан", "Кобальт", "Криптолит",
    "Адамантит", "Мифрил",  "Орихалк", "Хлорофит",   "Претос",   "Алмаз"};
const std::array<const char*, kMaterialCount> DropdownChecker::UaOre{
    "Мідь",      "Олово",   "Залізо",  "Свинець",  "Срібло",   "Золото",  "Платина",
    "Вольфрам",  "Крімтан", "Тітан",   "Античний", "Обсидіан", "Кобальт", "Кріптоліт",
    "Адамантит", "Міфріл",  "Оріхалк", "Хлорофіт", "Претос",   "Алмаз"};
const std::array<const char*, kMaterialCount> DropdownChecker::IndOre{
    "तांबा",     "टिन",    "लोहा",     "सीसा",      "चांदी",     "सोना",   "प्लेटिनम",
    "टंगस्टन",    "क्रिमेटेन", "टाइटेनियम", "जीवाश्म",    "ओब्सीडियन", "कोबाल्ट", "क्रिप्टोलाइट",
    "एडमांटाइट", "मिथ्रिल", "ओरिकल्कम",  "क्लोरोफाइट", "प्रेटोस",    "डायमंड"};

void DropdownChecker::Start() {
    if (!dropdown) dropdown = GetComponent<eng::Dropdown>();
    const int lang = ItemView::Language();
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    if (!dropdown) return;
    dropdown->SetValueWithoutNotify(30);
    // For other language numbers there is no table, and the options keep the texts they have.
    const std::array<const char*, kMaterialCount>* names = lang == 0   ? &RusOre
                                                           : lang == 2 ? &UaOre
                                                           : lang == 3 ? &IndOre
                                                                       : nullptr;
    if (names)
        for (std::size_t i = 0; i < dropdown->options.size() && i < names->size(); ++i)
            dropdown->options[i].text = (*names)[i];
    // Level 49 selects option 0 and level 120 option 2. The selection is made without
    // notification, hence the direct call to OnChanged below.
    dropdown->SetValueWithoutNotify(level / kLevelsPerMaterial);
    dropdown->RefreshShownValue();
    OnChanged();
}

void DropdownChecker::OnChanged() {
    if (!dropdown) return;
    const int s = dropdown->value();
    // A selection outside the recipe lists gives no recipes, which empties the slots instead of
    // reading past the end.
    const SubList* recipes = s >= 0 && static_cast<std::size_t>(s) < oreSats.size()
                                 ? &oreSats[static_cast<std::size_t>(s)]
                                 : nullptr;
    for (std::size_t k = 0; k < craftItems.size(); ++k) {
        CraftItemSlot* slot = craftItems[k].get();
        if (!slot) continue;
        // Slots beyond the list are cleared, so no recipe of the material shown before lingers:
        // with 5 recipes and 7 slots, slots 5 and 6 go blank.
        slot->item = recipes && k < recipes->list.size() ? recipes->list[k] : nullptr;
        // Called after item is set, since the slot redraws from it. The option number becomes the
        // slot's oreId, so option 2 makes it use ore id 83.
        slot->OnItemChanged(s);
    }
}
