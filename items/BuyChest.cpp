/*
 * Sells a chest for keys through a panel and buy button shared with other offers. AddFunc points
 * them at this offer and arms the button with BuyItem, which checks the limit, the keys and the
 * place again because the bag may have changed since. Refresh then brings the price and the count
 * up to date.
 */
#include "items/BuyChest.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Find.hpp"

void BuyChest::Start() {
    if (eng::GameObject* keys = eng::FindWithTag("Keys")) ks = keys->GetComponent<KeyShower>();
    if (!ownPicture) ownPicture = GetComponent<eng::Image>();
    lengIndex = InventorySaver::Store().GetInt(CoreKeys::Languague, 0);
    if (countText) countText->text = AtLimit() ? "max" : std::to_string(ItemPlaces::Held(id));
}

bool BuyChest::AtLimit() const {
    return ItemPlaces::Held(id) >= maxItems;
}

void BuyChest::ShowPicture(eng::Image* image) const {
    if (!image || !ownPicture) return;
    image->sprite = ownPicture->sprite;
    image->color = ownPicture->color;
}

void BuyChest::AddFunc() {
    if (!btn) return;
    // The button is shared, so the listener of the offer pressed before must go, or one click
    // would buy both. With too few keys the button is left without a listener.
    btn->onClick.RemoveAllListeners();
    if (costText) costText->text = AtLimit() ? "abs" : std::to_string(cost);
    ShowPicture(itemIcon.get());
    if (descriptionText) {
        const InventoryItem* chest = ItemView::Definition(id);
        // The conditional yields a temporary copy of the texts, which this reference keeps alive
        // to the end of the block.
        const auto& texts = chest ? chest->Description : std::vector<std::string>{};
        descriptionText->text =
            lengIndex >= 0 && static_cast<std::size_t>(lengIndex) < texts.size() ? texts[lengIndex] : "";
    }
    if (buyIcon) buyIcon->sprite = keySpr;
    if (ItemPlaces::Held(ItemIds::Key) >= cost) {
        const eng::Ref<BuyChest> self(this);
        btn->onClick.AddListener([self] {
            if (self) self->BuyItem();
        });
    }
    PlaySfx("Click");
}

void BuyChest::BuyItem() {
    if (AtLimit()) return;
    InventorySaver& inv = InventorySaver::Store();
    const int keys = ItemPlaces::Held(ItemIds::Key);
    // Keys still waiting in the overflow queue cannot be taken out of a stack: they do not pay yet.
    const bool keysInBag = ItemPlaces::Holding(ItemIds::Key) >= 0;
    bool bought = false;
    // With more keys than the price the key stack stays, so the chest needs a place of its own,
    // looked up before paying so that a full bag costs nothing. At a price of 5, 8 keys take this
    // branch and 3 remain, while exactly 5 keys take the next one.
    if (keysInBag && keys > cost) {
        const int place = inv.HasPlace(id);
        if (place < 0) {
            if (noSlotsExeption) noSlotsExeption->SetActive(true);
        } else {
            inv.SubItem(ItemIds::Key, cost);
            inv.AddItem(id, 1, place);
            bought = true;
        }
    } else if (keysInBag && keys == cost) {
        inv.SubItem(ItemIds::Key, cost); // the keys' place empties and may take the chest
        inv.AddNoQuestions(id, 1);
        bought = true;
    }
    if (bought) {
        PlaySfx("Buy");
        if (buyEffect) {
            buyEffect->SetActive(true);
            if (buyEffect->childCount() > 2) ShowPicture(buyEffect->GetChild(2)->GetComponent<eng::Image>());
        }
        if (ks) ks->KeyShow();
        if (auto* counter = GetComponent<WhaitUntilBuy>()) counter->IncreaseCount();
        StoreAutoSave::Request();
    } else if (!keysInBag || keys < cost) {
        // Reached when the keys fall short or are still queued. A missing place has shown its own
        // pop-up instead.
        PlaySfx("Click");
    }
    Refresh();
}

void BuyChest::Refresh() {
    if (costText) costText->text = AtLimit() ? "abs" : MoneySystem::ValueToUI(std::to_string(cost));
    if (countText) countText->text = AtLimit() ? "max" : std::to_string(ItemPlaces::Held(id));
}
