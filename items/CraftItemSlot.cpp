/*
 * A recipe slot is filled by the material list through OnItemChanged, copied to the shared panel
 * by OnItemPicked, and carried out by CraftItem when the panel's button is pressed. CraftItem
 * changes the stored inventory first, then Succeeded shows the result and runs the material list
 * again. The character screen's places are refreshed last, by id or by place.
 */
#include "items/CraftItemSlot.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/DropdownChecker.hpp"
#include "items/ItemPlaces.hpp"
#include "items/SlotsManager.hpp"

int CraftItemSlot::OreHeld() const {
    return ItemPlaces::Holding(OreItem()) >= 0 ? ItemPlaces::Held(OreItem()) : 0;
}

void CraftItemSlot::OnItemChanged(int id) {
    // Set before the texts below, because OreItem and OreHeld work from it: material 3 means ore
    // id 84.
    oreId = id;
    const bool none = ItemView::IsNone(item);
    if (slotImage) {
        slotImage->gameObject()->SetActive(!none);
        if (!none) ItemView::ShowIcon(slotImage.get(), *item);
    }
    if (nameText) nameText->text = none ? std::string() : ItemView::Name(*item);
    if (levelText) levelText->text = none ? std::string() : std::to_string(item->level);
    if (costText) costText->text = std::to_string(OreHeld()) + "/" + std::to_string(craftCost);
    if (oreIcon)
        if (const InventoryItem* ore = ItemView::Definition(OreItem()))
            oreIcon->color = {ore->color.r, ore->color.g, ore->color.b, ore->color.a};
}

void CraftItemSlot::OnItemPicked() {
    if (ItemView::IsNone(item)) return;
    CraftPanel& p = craftPanel;
    if (p.itemImage) ItemView::ShowIcon(p.itemImage.get(), *item);
    if (p.itemName) p.itemName->text = ItemView::Name(*item);
    if (p.itemLevel) p.itemLevel->text = std::to_string(item->level);
    if (p.oreInvText) p.oreInvText->text = std::to_string(OreHeld());
    if (p.oreBuyText) p.oreBuyText->text = std::to_string(craftCost);
    if (const InventoryItem* ore = ItemView::Definition(OreItem())) {
        const eng::Color tint{ore->color.r, ore->color.g, ore->color.b, ore->color.a};
        if (p.OreInv) p.OreInv->color = tint;
        if (p.OreBuy) p.OreBuy->color = tint;
    }
    ItemView::WriteStats(p.itemStats, item->stats);
    if (p.root) p.root->SetActive(true);
    if (p.buttonYes) {
        // The panel is shared, so the listener of the slot picked before must go, or one press
        // would craft that recipe too.
        p.buttonYes->onClick.RemoveAllListeners();
        p.buttonYes->onClick.AddListener(this, &CraftItemSlot::CraftItem);
    }
}

void CraftItemSlot::CraftItem() {
    InventorySaver& inv = InventorySaver::Store();
    if (ItemView::IsNone(item)) return;
    // Kept in locals because Succeeded runs the material list, which can assign item and oreId
    // again, while the refreshes after it need the ids used here.
    const int ore = OreItem();
    const int held = OreHeld();
    const int id = ItemView::IdOf(item);
    if (held < craftCost) {
        if (exepNoResurce) exepNoResurce->SetActive(true);
        return;
    }
    // With 12 ore held and a cost of 10, 2 remain and the ore keeps its place, so a place for the
    // item must be found before any ore is taken.
    if (held > craftCost) {
        const int place = inv.HasPlace(id);
        if (place < 0) {
            if (exepInvFull) exepInvFull->SetActive(true);
            return;
        }
        inv.SubItem(ore, craftCost);
        inv.AddItem(id, 1, place);
        Succeeded();
        if (sm) sm->RefreshItemById(ore);
    } else {
        // Exactly enough: the ore's place empties and may take the item.
        const int orePlace = ItemPlaces::Holding(ore);
        inv.SubItem(ore, held);
        inv.AddNoQuestions(id, 1);
        Succeeded();
        if (sm && orePlace >= 0) sm->RefreshItem(orePlace);
    }
    if (sm) sm->RefreshItemById(id);
    // Reached only after a craft; the early returns above leave the panel open.
    if (craftPanel.root) craftPanel.root->SetActive(false);
    PlaySfx("Craft");
}

void CraftItemSlot::Succeeded() {
    if (buyEffect) {
        buyEffect->SetActive(true);
        if (buyEffect->childCount() > 2)
            if (auto* img = buyEffect->GetChild(2)->GetComponent<eng::Image>())
                ItemView::ShowIcon(img, *item);
    }
    if (setAchieve) setAchieve(kCraftAchievement);
    StoreAutoSave::Request();
    // Running the list again rewrites the held/needed texts of its recipe slots after the ore was
    // spent.
    if (auto* list = dynamic_cast<DropdownChecker*>(drch.get())) list->OnChanged();
}
