/*
 * Shows a pack offer while a pack key is missing from the save record and the player is far
 * enough, then refreshes the ore picture.
 */
#include "services/InApPacksDisabler.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

#include <algorithm>

void InApPacksDisabler::UpdateDisabler() {
    const InventorySaver& inv = InventorySaver::Store();
    // With no keys configured this is false, so the offer hides.
    const bool unbought = std::any_of(packKeys.begin(), packKeys.end(),
                                      [&](const std::string& k) { return !inv.HasKey(SaveKey{k}); });
    const bool reached =
        inv.GetInt(CombatKeys::Guide, 0) > kGuideDone || inv.GetInt(CoreKeys::Level, 0) >= level;
    eng::GameObject* target = offer ? offer.get() : gameObject();
    if (target) target->SetActive(unbought && reached);
    if (ore) ore->UpdateIcon();
}
