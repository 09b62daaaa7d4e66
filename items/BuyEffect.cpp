#include "items/BuyEffect.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/GameObject.hpp"

void BuyEffect::SetActive() {
    const InventorySaver& inv = InventorySaver::Store();
    if (inv.GetInt(CombatKeys::Guide, 0) == kGuideStep && inv.GetInt(ItemsKeys::Step, 0) == kGuideSentence) {
        dm.Invoke();
        if (canvas) {
            canvas->ResetTrigger("left");
            canvas->SetTrigger("right");
        }
    }
    gameObject()->SetActive(false);
}

void BuyEffect::PlaySound(const std::string& name) {
    PlaySfx(name);
}
