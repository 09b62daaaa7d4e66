/*
 * Shows one inventory place and acts on the item in it. OnItemChanged redraws the slot and
 * refreshes pays and id from the current item, so it has to follow each change of item, before a
 * click or a sale uses those values. ItemOnClick fills the wearable or the stack panel and binds
 * the shared buttons to this slot. From then on Swap, Sell, SellByCount, Plus and Minus act on
 * this slot until another one rebinds the buttons.
 */
#include "items/ItemSlot.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/EquipSlot.hpp"
#include "items/ItemPlaces.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/GameObject.hpp"

#include <algorithm>

void ItemSlot::Awake() {
    if (!itemIcon && gameObject()->childCount() > 1)
        itemIcon = gameObject()->GetChild(1)->GetComponent<eng::Image>();
    level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
}

void ItemSlot::OnItemChanged() {
    // An empty place returns early and leaves pays and id at the last item's values, so a sale
    // must test empty() before using them.
    if (empty()) {
        if (itemIcon) {
            itemIcon->sprite.clear();
            itemIcon->color = eng::Color::White();
            itemIcon->gameObject()->SetActive(false);
        }
        if (countText) countText->text = "";
        return;
    }
    pays = BigAmount::Parse(item->pay);
    id = ItemPlaces::Get(index);
    if (itemIcon) {
        itemIcon->gameObject()->SetActive(true);
        ItemView::ShowIcon(itemIcon.get(), *item);
    }
    if (countText) countText->text = item->suit ? "" : std::to_string(ItemPlaces::Held(id));
}

void ItemSlot::Rebind(const eng::Ref<eng::Button>& button, void (ItemSlot::*op)(), bool thenClose) {
    if (!button) return;
    // The slots share these buttons. A listener left from the slot shown before would sell that
    // slot's item as well.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, op);
    if (!thenClose) return;
    const eng::Ref<ItemSlot> self(this);
    // The listener holds a Ref and tests it on each press, so it does nothing once the slot can no
    // longer be reached through it.
    button->onClick.AddListener([self] {
        if (self) self->closeTab1.Invoke();
    });
}

void ItemSlot::ItemOnClick() {
    if (empty()) return;
    ItemSlotPanels& p = panels;
    const eng::Color tint{item->color.r, item->color.g, item->color.b, item->color.a};
    if (item->suit) {
        if (p.openTab) p.openTab->SetActive(true);
        if (p.itemName) {
            p.itemName->gameObject()->SetActive(true);
            if (eng::GameObject* container = p.itemName->gameObject()->parent()) container->SetActive(true);
            p.itemName->text = ItemView::Name(*item);
        }
        if (p.itemLevel) p.itemLevel->text = std::to_string(item->level);
        if (p.itemImage) {
            p.itemImage->sprite = itemIcon ? itemIcon->sprite : item->icon;
            p.itemImage->color = tint;
        }
        if (p.itemCost) p.itemCost->text = MoneySystem::ValueToUI(pays.ToString());
        ItemView::WriteStats(p.stats, item->stats);
        if (p.pickBtn) {
            p.pickBtn->onClick.RemoveAllListeners();
            // Gear above the player's level shows its wear button greyed out.
            p.pickBtn->interactable = level >= item->level;
            if (p.pickBtn->interactable) p.pickBtn->onClick.AddListener(this, &ItemSlot::Swap);
        }
        Rebind(p.sellPicked, &ItemSlot::Sell, true);
        const auto type = static_cast<std::size_t>(item->type);
        if (type < eqpSlots.size() && eqpSlots[type]) eqpSlots[type]->OnViewStatsCompare();
    } else {
        // The selection belongs to the slot, not to the stack it shows: a stack that shrank or
        // changed since keeps it within its size.
        count = std::clamp(count, 1, std::max(1, ItemPlaces::Held(id)));
        if (p.openTab2) p.openTab2->SetActive(true);
        if (p.itemName1) p.itemName1->text = ItemView::Name(*item);
        if (p.description) p.description->text = ItemView::Description(*item);
        if (p.itemImage1) ItemView::ShowIcon(p.itemImage1.get(), *item);
        if (p.countText1) p.countText1->text = std::to_string(ItemPlaces::Held(id));
        if (p.itemCost1) p.itemCost1->text = ItemView::Price(item->pay);
        if (p.sellCountText) p.sellCountText->text = std::to_string(count);
        if (p.coin) {
            p.coin->sprite = item->diamond ? p.diamondCoin : p.moneyCoin;
            p.coin->color = item->diamond ? p.diamondTint : p.moneyTint;
        }
        Rebind(p.sellStack ? p.sellStack : p.sellPicked, &ItemSlot::SellByCount, true);
        // Changing the count is not a sale, so these two buttons do not raise closeTab1.
        Rebind(p.countMinus, &ItemSlot::Minus, false);
        Rebind(p.countPlus, &ItemSlot::Plus, false);
    }
    PlaySfxRandomPitch("Click");
}

void ItemSlot::Swap() {
    // Repeats the level test of the wear button, because Swap is public and can be called without
    // the panel.
    if (empty() || !item->suit || level < item->level) return;
    const auto type = static_cast<std::size_t>(item->type);
    EquipSlot* eq = type < eqpSlots.size() ? eqpSlots[type].get() : nullptr;
    if (!eq) return;
    // Remembered before Wear, after which eq->item may no longer be the old piece. It is null when
    // nothing was worn, and this slot then becomes empty.
    const InventoryItem* worn = eq->worn() ? eq->item : nullptr;
    // When Wear refuses, item and the open panel stay as they were.
    if (!eq->Wear(index)) return;
    item = worn;
    OnItemChanged();
    if (panels.openTab) panels.openTab->SetActive(false);
}

void ItemSlot::Sell() {
    if (empty()) return;
    ItemPlaces::Set(index, 0);
    if (ms) ms->IncreaseMoney(pays);
    item = nullptr;
    // The place is already empty in the record and in item when GetDeque receives the index.
    // OnItemChanged comes afterwards and draws whatever item holds by then.
    if (sm) sm->GetDeque(index);
    OnItemChanged();
    PlaySfx("Sell");
    StoreAutoSave::Request();
}

void ItemSlot::SellByCount() {
    if (empty() || item->suit) return;
    InventorySaver& inv = InventorySaver::Store();
    const int held = ItemPlaces::Held(id);
    count = std::clamp(count, 1, std::max(1, held));
    const BigAmount payment = pays * count;
    // Payment comes before the branch below, which may set item to nullptr while item->diamond is
    // still needed to choose the wallet.
    if (ms) {
        if (item->diamond)
            ms->IncreaseDiamonds(payment);
        else
            ms->IncreaseMoney(payment);
    }
    // Selling the whole stack empties the slot and resets the selection to 1, so the next stack
    // shown here does not inherit it.
    if (count >= held) {
        inv.SubItem(id, count);
        item = nullptr;
        if (sm) sm->GetDeque(index);
        if (panels.openTab2) panels.openTab2->SetActive(false);
        count = 1;
    } else {
        inv.SubItem(id, count);
        if (panels.countText1) panels.countText1->text = std::to_string(ItemPlaces::Held(id));
        // Redraws the selection and its price, and also raises count by one within what is left:
        // after 3 of 10 are sold, 7 remain and 4 are selected.
        Plus();
    }
    PlaySfx("Sell");
    OnItemChanged();
    StoreAutoSave::Request();
}

void ItemSlot::ShowSelection() {
    if (panels.sellCountText) panels.sellCountText->text = std::to_string(count);
    // pays is the price of one item, so a pay of 50 with 3 selected shows 150.
    if (panels.itemCost1) panels.itemCost1->text = MoneySystem::ValueToUI((pays * count).ToString());
    PlaySfx("Click");
}

void ItemSlot::Plus() {
    // Stops at the stack's size: with 5 held, a count of 5 stays 5. The inner max keeps the upper
    // bound at 1 or more, so count never drops to 0.
    count = std::min(count + 1, std::max(1, ItemPlaces::Held(id)));
    ShowSelection();
}

void ItemSlot::Minus() {
    count = std::max(count - 1, 1);
    ShowSelection();
}
