#include "combat/TapArea.hpp"

#include "combat/CombatEffects.hpp"
#include "combat/EnemyManager.hpp"
#include "platform/engine/Find.hpp"

void TapArea::OnPointerDown(eng::PointerEventData& data) {
    data.used = true;
    // While the battle holds (before its start, at rest, paused, dead) a press reaches no enemy, also
    // where no curtain covers the field.
    if (CombatEffects::gameStops) return;
    eng::GameObject* obj = eng::FindWithTag("EM");
    if (auto* em = obj ? obj->GetComponent<EnemyManager>() : nullptr) em->AntiClicker();
}
