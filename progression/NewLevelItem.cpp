/*
 * Switches one item view on or off by whether an item is set, copying its picture and tint into
 * the icon and blanking the count either way.
 */
#include "progression/NewLevelItem.hpp"

#include "platform/engine/GameObject.hpp"

void NewLevelItem::OnChange() {
    if (!item) {
        gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(true);
        if (itemIcon) {
            itemIcon->gameObject()->SetActive(true);
            itemIcon->sprite = item->icon;
            itemIcon->color = {item->color.r, item->color.g, item->color.b, item->color.a};
            itemIcon->preserveAspect = true;
        }
    }
    if (countText) countText->text = "";
}
