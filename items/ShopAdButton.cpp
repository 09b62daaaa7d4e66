#include "items/ShopAdButton.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemPlaces.hpp"

#include <algorithm>
#include <climits>

void ShopAdButton::PressButton() {
    if (ItemPlaces::Held(itemId) == INT_MAX) return;
    // The button is locked while its cooldown runs; a call from code respects the same lock.
    if (timer && timer->counting()) return;
    const int place = InventorySaver::Store().HasPlace(itemId);
    if (place < 0) {
        PlaySfx("Click");
        if (noSlotsException) noSlotsException->SetActive(true);
        return;
    }
    const eng::Ref<ShopAdButton> self(this);
    RequestReward([self, place] {
        if (self) self->Grant(place);
    });
}

void ShopAdButton::Grant(int place) {
    if (timer) timer->SetTime();
    PlaySfx("Buy");
    // A stack near the int limit stops there rather than wrapping round to a negative count.
    const long long room = static_cast<long long>(INT_MAX) - ItemPlaces::Held(itemId);
    InventorySaver::Store().AddItem(itemId, static_cast<int>(std::clamp<long long>(amount, 0, room)), place);
    if (keyShower) keyShower->KeyShow();
    if (buyEffect) {
        buyEffect->SetActive(true);
        if (buyEffect->childCount() > 2)
            if (auto* img = buyEffect->GetChild(2)->GetComponent<eng::Image>()) {
                img->sprite = itemIcon;
                img->color = iconTint;
            }
    }
    StoreAutoSave::Request();
}
