/*
 * Shows a gold reward as a particle effect and a label, each optional and independent of the
 * other.
 */
#include "combat/GoldThrow.hpp"

#include "combat/DamageText.hpp"
#include "core/MoneySystem.hpp"
#include "platform/ui/Text.hpp"

void ThrowGold(const eng::Prefab& part, const eng::Prefab& text, eng::Vec3 anchor, eng::GameObject* canvas,
               const BigAmount& gold) {
    if (part) eng::Instantiate(part, anchor);
    // Tested after the coins, so a missing label template does not suppress them.
    if (!text) return;
    eng::GameObject* label = eng::Instantiate(text, canvas);
    label->SetPosition(anchor);
    label->transform.localScale = {1.0f, 1.0f, 1.0f};
    // Formatted once, since either kind of label takes the same string.
    const std::string shown = MoneySystem::ValueToUI(gold.ToString());
    // The figure floats (DamageText) or is a plain text.
    if (auto* floating = label->GetComponentInChildren<DamageText>(true))
        floating->text = shown;
    else if (auto* plain = label->GetComponentInChildren<eng::Text>(true))
        plain->text = shown;
}
