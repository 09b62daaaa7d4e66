/*
 * Looks the sprite up by an index that CurrentLanguage keeps within 0..3, so the array needs no
 * bounds check.
 */
#include "frontend/LanguagueImage.hpp"

void LanguagueImage::Start() {
    if (!image) image = GetComponent<eng::Image>();
    started_ = true;
    ChangeLang();
}

void LanguagueImage::ChangeLang() {
    index = Localization::CurrentLanguage();
    if (image) image->sprite = localization[static_cast<std::size_t>(index)];
}
