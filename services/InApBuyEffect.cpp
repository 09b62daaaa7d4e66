/*
 * Fills the picture and text where they are assigned, then shows or hides the whole object.
 */
#include "services/InApBuyEffect.hpp"

#include "platform/engine/GameObject.hpp"

void InApBuyEffect::Show(const std::string& sprite, const std::string& amount) {
    if (image) image->sprite = sprite;
    if (text) text->text = amount;
    gameObject()->SetActive(true);
}

void InApBuyEffect::Hide() {
    gameObject()->SetActive(false);
}
