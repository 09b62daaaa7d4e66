/*
 * Blanks the shop's detail panel; each reference is tested, so a missing text or picture doesn't
 * stop the rest.
 */
#include "items/RemoveAllListeners.hpp"

#include "platform/ui/Button.hpp"

void RemoveAllListeners::Remove() {
    if (auto* button = GetComponent<eng::Button>()) button->onClick.RemoveAllListeners();
    if (descriptionText) descriptionText->text.clear();
    if (costText) costText->text.clear();
    for (eng::Image* image : {buyIcon.get(), itemIcon.get()})
        if (image) image->sprite = mask;
}
