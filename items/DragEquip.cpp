/*
 * A worn item's drag is shown by DragIcon and decided wholly in OnEndDrag. An accepted drop writes
 * the stored places first, then the item pointers of both slots, refreshes both and asks for a
 * save. Stored ids and pointers must change together, since the slots draw from the pointers.
 */
#include "items/DragEquip.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemSlot.hpp"

void DragEquip::Start() {
    if (!eqp) eqp = GetComponent<EquipSlot>();
    if (!image && gameObject()->childCount() > 1) image = gameObject()->GetChild(1);
    level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
}

void DragEquip::OnBeginDrag(eng::PointerEventData&) {
    // With nothing worn the icon is never lifted, so the later drag events of this gesture do
    // nothing.
    if (!eqp || !eqp->worn()) return;
    icon_.Lift(image.get(), handler.get());
    PlaySfxRandomPitch("StartDrag");
}

void DragEquip::OnDrag(eng::PointerEventData& data) {
    icon_.Follow(data.position);
}

void DragEquip::OnEndDrag(eng::PointerEventData& data) {
    if (!icon_.lifted()) return;
    // Put back before any check, so that each early return below leaves the icon in its slot.
    icon_.Return();
    if (!eqp || !eqp->worn()) return;
    eng::GameObject* over = data.pointerCurrentRaycast.gameObject;
    ItemSlot* slot = over ? over->GetComponentInParent<ItemSlot>() : nullptr;
    if (!slot) return;
    const int place = slot->index, worn = eqp->index;
    if (slot->empty()) {
        ItemPlaces::Set(place, ItemPlaces::Get(worn));
        ItemPlaces::Set(worn, 0);
        slot->item = eqp->item;
        eqp->item = nullptr;
        slot->OnItemChanged();
        eqp->OnItemChanged();
        PlaySfx("UnWear");
        StoreAutoSave::Request();
        return;
    }
    const InventoryItem* other = slot->item;
    // Equipment places are numbered by Type, so the type must equal the worn place's number. An
    // item of level 40 is refused at level 39 and accepted at 40.
    if (!other->suit || static_cast<int>(other->type) != worn || other->level > level) return;
    const int placeId = ItemPlaces::Get(place);
    ItemPlaces::Set(place, ItemPlaces::Get(worn));
    ItemPlaces::Set(worn, placeId);
    slot->item = eqp->item;
    eqp->item = other;
    eqp->OnItemChanged();
    slot->OnItemChanged();
    PlaySfx("UnWear");
    StoreAutoSave::Request();
}
