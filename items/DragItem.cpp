/*
 * OnBeginDrag picks one of two modes: an empty place hands the gesture to the scroll view, a
 * filled one lifts its icon. The later events test scroll_ first and fall back to the icon. A drop
 * on another inventory place is exchanged here, while a drop on an equipment place goes through
 * EquipSlot::Wear.
 */
#include "items/DragItem.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/EquipSlot.hpp"
#include "items/ItemPlaces.hpp"

void DragItem::Start() {
    if (!its) its = GetComponent<ItemSlot>();
    if (!image && gameObject()->childCount() > 1) image = gameObject()->GetChild(1);
    level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
}

void DragItem::OnBeginDrag(eng::PointerEventData& data) {
    if (!its || its->empty()) {
        if (eng::GameObject* parent = gameObject()->parent())
            if (auto* scroll = parent->GetComponentInParent<eng::ScrollRect>()) {
                // Remembered so that the rest of this gesture reaches the same scroll view;
                // OnEndDrag clears it, or the next drag of an item would scroll too.
                scroll_ = scroll;
                scroll->OnInitializePotentialDrag(data);
                scroll->OnBeginDrag(data);
            }
        return;
    }
    icon_.Lift(image.get(), handler.get());
    PlaySfxRandomPitch("StartDrag");
}

void DragItem::OnDrag(eng::PointerEventData& data) {
    if (scroll_) {
        scroll_->OnDrag(data);
        return;
    }
    icon_.Follow(data.position);
}

void DragItem::OnEndDrag(eng::PointerEventData& data) {
    if (scroll_) {
        scroll_->OnEndDrag(data);
        scroll_.reset();
        return;
    }
    if (!icon_.lifted()) return;
    icon_.Return();
    if (!its || its->empty()) return;
    eng::GameObject* over = data.pointerCurrentRaycast.gameObject;
    if (!over) return;
    if (ItemSlot* other = over->GetComponentInParent<ItemSlot>()) {
        if (other == its.get()) return;
        const int a = its->index, b = other->index;
        // Saved because the next line overwrites place a. An empty target needs no case of its
        // own: its contents are traded like any other.
        const int idA = ItemPlaces::Get(a);
        ItemPlaces::Set(a, ItemPlaces::Get(b));
        ItemPlaces::Set(b, idA);
        std::swap(its->item, other->item);
        other->OnItemChanged();
        its->OnItemChanged();
        StoreAutoSave::Request();
        return;
    }
    if (EquipSlot* eq = over->GetComponentInParent<EquipSlot>()) {
        const InventoryItem* item = its->item;
        if (!item->suit || eq->index != static_cast<int>(item->type) || level < item->level) return;
        // Read before Wear, which replaces eq->item with the new piece.
        const InventoryItem* worn = eq->worn() ? eq->item : nullptr;
        // Wear checks the rules again from the stored place and the current saved level, so it can
        // still refuse. On success it has already traded the stored places and asked for a save,
        // leaving only this slot's pointer and picture to update.
        if (!eq->Wear(its->index)) return;
        its->item = worn;
        its->OnItemChanged();
    }
}
