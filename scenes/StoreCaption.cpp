/*
 * Fills a Localization component on the text's own object, added on the first call and reused
 * afterwards, so repeated captions replace each other; a null text is ignored.
 */
#include "scenes/StoreCaption.hpp"

#include "frontend/Localization.hpp"
#include "platform/engine/GameObject.hpp"
#include "scenes/UiKit.hpp"

void ShowCaption(eng::Text* text, const std::string& key, const std::vector<std::string>& args) {
    if (!text) return;
    auto* loc = text->gameObject()->GetComponent<Localization>();
    if (!loc) {
        loc = text->gameObject()->AddComponent<Localization>();
        loc->text = text;
    }
    for (int i = 0; i < Localization::kLanguages; ++i)
        loc->localization[static_cast<std::size_t>(i)] = UiKit::Strings().Format(key, i, args);
    loc->ChangeLang();
}
