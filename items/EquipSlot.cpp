/*
 * The item pointer decides what the slot shows, while ItemPlaces holds the stored id; Sell and
 * Wear change both and then call OnItemChanged. That refresh redraws the icon, rewrites this
 * slot's entries in the shared stats sheet and has the sheet recomputed. The two views copy the
 * worn item into their own widgets, and BindSell points the sell button at this slot for the view
 * just opened. Code that sets item from outside must call OnItemChanged itself.
 */
#include "items/EquipSlot.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

#include "combat/Sfx.hpp"
#include "core/BigAmount.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ArmoryGuide.hpp"
#include "items/ItemPlaces.hpp"
#include "platform/engine/GameObject.hpp"

namespace {
// A view's name text sits in the container that holds the whole view.
void ShowContainer(eng::Text* name) {
    eng::GameObject* obj = name->gameObject();
    obj->SetActive(true);
    if (obj->parent()) obj->parent()->SetActive(true);
}

// The worn item on one of its two views: the worn-item panel or the comparison beside a wearable item.
void ShowWorn(const InventoryItem& item, const eng::Image* icon, eng::Text* name, eng::Text* level,
              eng::Image* image, eng::Text* cost, const ItemView::StatTexts& stats) {
    if (name) {
        ShowContainer(name);
        name->text = ItemView::Name(item);
    }
    if (level) level->text = std::to_string(item.level);
    if (image && icon) {
        // The picture is copied from the slot's icon, so the slot must have been refreshed for
        // this item before a view opens.
        image->sprite = icon->sprite;
        image->color = {item.color.r, item.color.g, item.color.b, item.color.a};
    }
    if (cost) cost->text = ItemView::Price(item.pay);
    ItemView::WriteStats(stats, item.stats);
}
} // namespace

void EquipSlot::Awake() {
    if (!itemIcon && gameObject()->childCount() > 1)
        itemIcon = gameObject()->GetChild(1)->GetComponent<eng::Image>();
    // Taken before the first refresh draws an item over it, so it is the picture to return to when
    // the place empties.
    if (itemIcon) spr = itemIcon->sprite;
}

void EquipSlot::OnItemChanged() {
    // A negative index turns into a huge unsigned number, so the kSlots tests below reject it as
    // well.
    const auto i = static_cast<std::size_t>(index);
    if (!worn()) {
        if (itemIcon) {
            itemIcon->sprite = spr;
            itemIcon->color = empty;
        }
        if (cfs && i < CheckForStats::kSlots) {
            // Zeroed so that a piece taken off stops counting in the sheet.
            cfs->hpSt[i] = 0;
            cfs->dmgSt[i] = 0;
            cfs->accurSt[i] = 0;
            cfs->critMultSt[i] = 0;
            cfs->defenceSt[i] = 0;
        }
    } else {
        ItemView::ShowIcon(itemIcon.get(), *item);
        if (cfs && i < CheckForStats::kSlots) {
            // Health, damage and defence are stored as text amounts and need parsing; accuracy and
            // the critical multiplier are copied as they are.
            cfs->hpSt[i] = BigAmount::Parse(item->stats.health);
            cfs->dmgSt[i] = BigAmount::Parse(item->stats.damage);
            cfs->accurSt[i] = item->stats.accur;
            cfs->critMultSt[i] = item->stats.critMult;
            cfs->defenceSt[i] = BigAmount::Parse(item->stats.defence);
        }
    }
    // Runs after this slot's entries are written, so the totals include the change.
    if (cfs) cfs->SetStats();
    // The screen's loader fills every slot when it opens; only a change after that is a piece put on.
    const InventoryItem* now = worn() ? item : nullptr;
    // The first fill never counts, nor does a refresh with the same item or an emptied place.
    // Taking a piece off sets shown_ to nullptr, so putting the same piece on again does count.
    if (filled_ && now && now != shown_) FinishArmoryGuideLine(ArmoryGuideAction::Worn);
    filled_ = true;
    shown_ = now;
}

void EquipSlot::BindSell(bool compareView) {
    // A comparison view with a button of its own sells through it; otherwise both views share one.
    eng::Button* button = sellWeared.get();
    if (compareView && sellButton)
        if (auto* own = sellButton->GetComponent<eng::Button>()) button = own;
    if (!button) return;
    // The button may still carry the listeners of the other view or of another slot; left in
    // place, one press would sell through them too.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &EquipSlot::Sell);
    const eng::Ref<EquipSlot> self(this);
    // Bound after Sell so that the view closes once the sale is done. compareView is captured by
    // value, as the press comes long after this call returns.
    button->onClick.AddListener([self, compareView] {
        if (self) (compareView ? self->closeTab : self->closeTabOne).Invoke();
    });
}

void EquipSlot::OnViewStats() {
    if (!worn()) return;
    if (panel) panel->SetActive(true);
    ShowWorn(*item, itemIcon.get(), itemNameOne.get(), itemLevelOne.get(), itemImageOne.get(),
             itemCostOne.get(), statsOne);
    BindSell(false);
}

void EquipSlot::OnViewStatsCompare() {
    if (!worn()) return;
    ShowWorn(*item, itemIcon.get(), itemName.get(), itemLevel.get(), itemImage.get(), itemCost.get(), stats);
    if (sellCost) sellCost->SetActive(true);
    if (sellButton) sellButton->SetActive(true);
    BindSell(true);
}

void EquipSlot::Sell() {
    if (!worn()) return;
    ItemPlaces::Set(index, 0);
    // The price is read from item, so the payment must come before the pointer is cleared.
    if (ms) ms->IncreaseMoney(BigAmount::Parse(item->pay));
    item = nullptr;
    // With item cleared, this restores the empty picture and takes the sold piece's stats out of
    // the sheet.
    OnItemChanged();
    PlaySfx("Sell");
    StoreAutoSave::Request();
}

bool EquipSlot::Wear(int place) {
    // The first kEquipPlaces numbers are equipment places, so only an inventory place can be the
    // source.
    if (place < ItemPlaces::kEquipPlaces) return false;
    // Looked up from the stored id, so the checks do not depend on what an inventory slot happens
    // to show.
    const InventoryItem* def = ItemView::Definition(ItemPlaces::Get(place));
    if (ItemView::IsNone(def) || !def->suit || static_cast<int>(def->type) != index ||
        InventorySaver::Store().GetInt(CoreKeys::Level, 0) < def->level)
        return false;
    // Saved before it is overwritten. If place 2 holds id 40 and inventory place 9 holds id 55,
    // they end as 55 and 40; with nothing worn, place 9 ends up empty.
    const int wornId = ItemPlaces::Get(index);
    ItemPlaces::Set(index, ItemPlaces::Get(place));
    ItemPlaces::Set(place, wornId);
    // Only this slot's pointer is updated; the caller must give the inventory slot the piece worn
    // before and refresh it, as DragItem does.
    item = def;
    OnItemChanged();
    PlaySfx("Wear");
    StoreAutoSave::Request();
    return true;
}
