/*
 * Colours a dropped ore icon from the item catalogue and lets it drift in a random direction until
 * its clip ends.
 */
#include "combat/OreViewColor.hpp"

#include "combat/DamageText.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/RandomPoints.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/Image.hpp"

void OreViewColor::Start() {
    const InventorySaver& inv = InventorySaver::Store();
    // An item outside the catalogue keeps the colours set in the scene.
    if (item >= 0 && static_cast<std::size_t>(item) < inv.allItems.size()) {
        const auto& c = inv.allItems[static_cast<std::size_t>(item)].color;
        const eng::Color tint{c.r, c.g, c.b, c.a};
        if (auto* image = GetComponent<eng::Image>()) image->color = tint;
        if (invtext) invtext->color = tint;
    }
    // Drawn once, within a circle of radius kRange, so Update follows one fixed target.
    way = eng::InsideUnitCircle(eng::Random::Default()) * kRange;
}

void OreViewColor::Update() {
    gameObject()->SetPosition(DriftToward(gameObject()->position(), way, eng::Time::deltaTime()));
}

void OreViewColor::Destroy() {
    eng::GameObject::Destroy(gameObject());
}
