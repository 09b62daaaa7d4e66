#include "combat/TapArea.hpp"

#include "combat/EnemyManager.hpp"
#include "platform/engine/Find.hpp"

void TapArea::OnPointerDown(eng::PointerEventData& data) {
    data.used = true;
    eng::GameObject* obj = eng::FindWithTag("EM");
    if (auto* em = obj ? obj->GetComponent<EnemyManager>() : nullptr) em->AntiClicker();
}
