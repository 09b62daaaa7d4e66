/*
 * Puts the caption for the stored language into the text. CurrentLanguage also serves
 * LanguagueImage and LanguageMark, and its first call on a record without a language writes one.
 */
#include "frontend/Localization.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

int Localization::IndexForCode(std::string_view code) {
    if (code == "ru") return 0;
    if (code == "uk") return 2;
    if (code == "hi") return 3;
    return 1;
}

int Localization::CurrentLanguage() {
    InventorySaver& inv = InventorySaver::Store();
    if (!inv.HasKey(CoreKeys::Languague)) {
        const int index = IndexForCode("ru");
        inv.SetInt(CoreKeys::Languague, index);
        return index;
    }
    const int index = inv.GetInt(CoreKeys::Languague, 0);
    // A stored 4 or -1 reads as 0 but stays in the record; callers can index their four entries
    // directly.
    return index >= 0 && index < kLanguages ? index : 0;
}

void Localization::Start() {
    if (!text) text = GetComponent<eng::Text>();
    started_ = true;
    ChangeLang();
}

void Localization::ChangeLang() {
    index = CurrentLanguage();
    if (text) text->text = localization[static_cast<std::size_t>(index)];
}
