/*
 * Picks one ore from the player's stored level when the component starts and pays it out through a
 * rewarded ad. A press first makes sure the bag can take the ore, then hands the ad gateway a
 * callback that adds it. The level is read once, so the offer does not follow a level gained
 * later.
 */
#include "items/AdMaterialInCharacter.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "items/SlotsManager.hpp"
#include <algorithm>

#include <climits>

void AdMaterialInCharacter::Start() {
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    // Walks from the highest threshold down and stops at the first one reached: with levels 0, 50
    // and 100, level 60 gives k = 1 and id 82. Below every threshold id stays 0 and a press does
    // nothing.
    for (int k = static_cast<int>(levels.size()) - 1; k >= 0; --k) {
        if (level < levels[static_cast<std::size_t>(k)]) continue;
        id = 81 + k;
        spr = static_cast<std::size_t>(k) < icons.size() ? icons[static_cast<std::size_t>(k)] : std::string();
        if (image) {
            image->sprite = spr;
            if (const InventoryItem* ore = ItemView::Definition(id))
                image->color = {ore->color.r, ore->color.g, ore->color.b, ore->color.a};
        }
        return;
    }
}

void AdMaterialInCharacter::PressButton() {
    InventorySaver& inv = InventorySaver::Store();
    if (id == 0 || ItemPlaces::Held(id) == INT_MAX) return;
    const int place = inv.HasPlace(id);
    if (place < 0) {
        if (noSlots) noSlots->SetActive(true);
        return;
    }
    if (!mm) return;
    const eng::Ref<AdMaterialInCharacter> self(this);
    mm(eng::Callback([self, place] {
        if (self) self->Grant(place);
    }));
}

void AdMaterialInCharacter::Grant(int place) {
    InventorySaver& inv = InventorySaver::Store();
    // A stack near the int limit stops there rather than wrapping round to a negative count.
    const long long room = static_cast<long long>(INT_MAX) - ItemPlaces::Held(id);
    inv.AddItem(id, static_cast<int>(std::min<long long>(amount, room)), place);
    if (slotsManager) slotsManager->RefreshItem(place);
    // The cooldown starts with the grant, so a press that pays nothing does not use up the offer.
    timer.Invoke();
    PlaySfx("Buy");
    if (buyEffect) {
        buyEffect->SetActive(true);
        if (buyEffect->childCount() > 2)
            if (auto* img = buyEffect->GetChild(2)->GetComponent<eng::Image>()) img->sprite = spr;
    }
}
