/*
 * Gates an ad behind Usable, which is checked on the press and again on the confirmation, because
 * the state can change while the panel is open.
 */
#include "items/AdUnblockButton.hpp"

#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "items/ShopReload.hpp"

bool AdUnblockButton::Usable() const {
    if (!wub || !wub->locked()) return false; // nothing to lift: an ad would be wasted
    if (InventorySaver::Store().HasKey(SaveKey{wub->name + "Used"})) return false;
    return !(ShopReload::shopRel && ShopReload::shopRel->reload);
}

void AdUnblockButton::OnUse() {
    if (!Usable()) return;
    if (panel) panel->SetActive(true);
    if (btnYes) {
        // Without this, every press would add another listener and one yes would call Show several
        // times.
        btnYes->onClick.RemoveAllListeners();
        const eng::Ref<AdUnblockButton> self(this);
        btnYes->onClick.AddListener([self] {
            if (self) self->Show();
        });
    }
}

void AdUnblockButton::Show() {
    if (!Usable()) return;
    // The reward holds the counter, not the button, so it does not depend on this component still
    // existing.
    const eng::Ref<WhaitUntilBuy> counter = wub;
    RequestReward([counter] {
        if (counter) counter->StopDecreasing();
    });
    if (ShopReload::shopRel) ShopReload::shopRel->StartReload();
    if (panel) panel->SetActive(false);
}
