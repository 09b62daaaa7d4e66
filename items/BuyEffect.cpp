/*
 * Hides the pop-up on closing and, when that finished the guide's purchase line, first swaps the
 * canvas's left trigger for its right one.
 */
#include "items/BuyEffect.hpp"

#include "combat/Sfx.hpp"
#include "items/ArmoryGuide.hpp"
#include "platform/engine/GameObject.hpp"

void BuyEffect::SetActive() {
    if (FinishArmoryGuideLine(ArmoryGuideAction::Bought)) {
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
