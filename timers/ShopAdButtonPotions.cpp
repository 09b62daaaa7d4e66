#include "timers/ShopAdButtonPotions.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/ui/Image.hpp"
#include "timers/Timer.hpp"

#include <limits>

namespace {

// Where `id` goes: its own stack, else the first free inventory place other than `taken`; -1 if none.
int PlaceFor(const InventorySaver& inv, int id, int taken) {
    const auto& places = inv.saveData.savedItems;
    for (int p = InventorySaver::kFirstInventoryPlace; p < places.Count(); ++p)
        if (places[p] == id) return p;
    for (int p = InventorySaver::kFirstInventoryPlace; p < places.Count(); ++p)
        if (places[p] == 0 && p != taken) return p;
    return -1;
}

} // namespace

bool ShopAdButtonPotions::Places(int& place0, int& place1) const {
    const InventorySaver& inv = InventorySaver::Store();
    const auto& counts = inv.saveData.savedCount;
    for (const int id : itemId)
        if (id <= 0 || id >= counts.Count() || counts[id] == std::numeric_limits<int>::max()) return false;
    // Two new items take two different places; with only one free place nothing is granted.
    place0 = PlaceFor(inv, itemId[0], -1);
    place1 = itemId[1] == itemId[0] ? place0 : PlaceFor(inv, itemId[1], place0);
    return true;
}

void ShopAdButtonPotions::PressButton() {
    for (const eng::Ref<Timer>& t : timers)
        if (t && t->counting()) return; // the pack's cooldown runs
    int place0 = -1, place1 = -1;
    if (!Places(place0, place1)) return;
    if (place0 < 0 || place1 < 0) {
        if (noSlotsException) noSlotsException->SetActive(true);
        return;
    }
    const eng::Ref<ShopAdButtonPotions> self(this);
    RequestReward([self] {
        if (self) self->Grant();
    });
}

void ShopAdButtonPotions::Grant() {
    // Looked up again: the inventory may have changed while the ad ran.
    int place0 = -1, place1 = -1;
    if (!Places(place0, place1)) return;
    if (place0 < 0 || place1 < 0) {
        if (noSlotsException) noSlotsException->SetActive(true);
        return;
    }
    for (const eng::Ref<Timer>& t : timers)
        if (t) t->SetTime();
    PlaySfx("Buy");
    InventorySaver& inv = InventorySaver::Store();
    inv.AddItem(itemId[0], 1, place0);
    inv.AddItem(itemId[1], 1, place1);
    StoreAutoSave::Request();
    if (buyEffect) {
        buyEffect->SetActive(true);
        if (buyEffect->childCount() > 2)
            if (auto* img = buyEffect->GetChild(2)->GetComponent<eng::Image>()) img->sprite = itemIcon;
    }
}
