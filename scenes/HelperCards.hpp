#pragma once
// The four hired helpers as the scenes configure them: item id, interval and the icon of their
// strike. The battle shows them on the field, the helpers' camp (scene 9) sells their levels.
#include "magic/Helper.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>

namespace HelperCards {

struct Kind {
    int id;
    float timeToAtack; // seconds of game time between two actions
    const char* strikeIcon;
};

// Knight, healer, warrior, mage: the order of their item ids and of the cards on screen.
inline constexpr std::array<Kind, 4> kKinds{{
    {153, 2.0f, "shield"},
    {154, 4.0f, "heart-plus"},
    {155, 1.5f, "broadsword"},
    {156, 3.0f, "fireball"},
}};

struct Parts {
    eng::Ref<eng::Text> countText, priceText;
    eng::Ref<eng::Image> spellRelImg;
    eng::Prefab damageText, atackEffect, healEffect;
};

// Adds the Helper of kind k (0..3) to `card`, configured from the catalogue and `parts`.
Helper* Attach(eng::GameObject* card, std::size_t k, const Parts& parts);

} // namespace HelperCards
