/*
 * Toggles the mark by comparing its own index with the stored language.
 */
#include "frontend/LanguageMark.hpp"

#include "frontend/Localization.hpp"

void LanguageMark::ChangeLang() {
    if (mark) mark->SetActive(Localization::CurrentLanguage() == language);
}
