/*
 * Turns one row of the helper table, plus the widgets the caller supplies, into a configured
 * Helper on a card.
 */
#include "scenes/HelperCards.hpp"

#include "core/InventorySaver.hpp"
#include "scenes/ScreenFrame.hpp"

Helper* HelperCards::Attach(eng::GameObject* card, std::size_t k, const Parts& parts) {
    const Kind& kind = kKinds.at(k);
    return card->AddComponentWith<Helper>([&](Helper& h) {
        const InventorySaver* inv = InventorySaver::inv;
        // With no store, or a catalogue too short for this id, h.item keeps its default; the id,
        // interval and widgets are still set.
        if (inv && static_cast<std::size_t>(kind.id) < inv->allItems.size())
            h.item = inv->allItems[static_cast<std::size_t>(kind.id)];
        h.id = kind.id;
        h.timeToAtack = kind.timeToAtack;
        h.countText = parts.countText;
        h.priceText = parts.priceText;
        h.spellRelImg = parts.spellRelImg;
        h.damageText = parts.damageText;
        h.atackEffect = parts.atackEffect;
        h.healEffect = parts.healEffect;
        h.setAchieve = &ScreenFrame::SetAchieve;
    });
}
