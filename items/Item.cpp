/*
 * Runs one shop offer from its price to the purchase. Start fixes the cost, AddFunc fills the
 * detail panel and takes over the shared buy button, and a press then reaches BuyItem through
 * OnBuyPressed. BuyItem makes its checks before it touches the wallet, then pays, grants the item
 * or helper, refreshes the labels, requests a save and raises bought. Counts are read from the
 * save store at each use, while cost stays as Start set it.
 */
#include "items/Item.hpp"

#include "combat/Sfx.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/KeyShower.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Find.hpp"

#include <algorithm>

namespace {

constexpr int kFirstHelperAchievement = 4; // hiring helper 153 + k unlocks achievement 4 + k

void ShowPicture(eng::Image* to, const eng::Image* from) {
    if (!to || !from) return;
    to->sprite = from->sprite;
    to->color = from->color;
}

} // namespace

void Item::Start() {
    cost = BigAmount::Parse(itemCost);
    if (cost < BigAmount(0)) cost = BigAmount(0); // a price never pays the buyer
    lengIndex = ItemView::Language();
    if (!picture) picture = GetComponent<eng::Image>();
    // A negative price was just raised to 0, so on a gold offer it takes the level price too.
    if (cost.IsZero() && !diamonds) {
        const GameManager* gm = GameManager::instance;
        if (gm && !gm->mobGoldForLevel.empty()) {
            const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
            // A level past the end of the table uses the last row: with 10 rows, level 25 reads
            // row 9. The table is not empty here, so the upper bound is at least 0, as clamp
            // requires.
            const auto row = static_cast<std::size_t>(
                std::clamp<long long>(level, 0, static_cast<long long>(gm->mobGoldForLevel.size()) - 1));
            cost = gm->mobGoldForLevel[row] * static_cast<std::int64_t>(std::max(mult, 0));
        }
    }
    RefreshTexts();
}

int Item::Held() const {
    return ItemPlaces::Held(id);
}

bool Item::IsHelper() const {
    return id >= ItemIds::FirstHelper && id < ItemIds::FirstHelper + 4;
}

bool Item::AtLimit() const {
    // A helper is hired once; a second payment would buy nothing.
    return Held() >= maxItems || (IsHelper() && Held() != 0);
}

bool Item::CanPay() {
    if (!ms) return false;
    return diamonds ? ms->GetDiamonds() >= cost : ms->GetMoney() >= cost;
}

void Item::RefreshTexts() {
    const bool closed = AtLimit();
    const std::string price = closed ? "abs" : MoneySystem::ValueToUI(cost.ToString());
    if (countText) countText->text = closed ? "max" : std::to_string(Held());
    if (priceText) priceText->text = price;
}

void Item::AddFunc() {
    // The offers share this button, so the previous offer's listener has to go first; otherwise
    // one press would buy from both.
    if (btn) btn->onClick.RemoveAllListeners();
    if (costText) costText->text = AtLimit() ? "abs" : MoneySystem::ValueToUI(cost.ToString());
    ShowPicture(itemIcon.get(), picture.get());
    const InventoryItem* def = ItemView::Definition(id);
    if (nameText) nameText->text = def ? ItemView::Name(*def) : std::string();
    if (descriptionText) {
        const auto lang = static_cast<std::size_t>(std::max(lengIndex, 0));
        // A language index past the end falls back to the last text: index 3 with two texts shows
        // the second.
        if (!description.empty())
            descriptionText->text = description[std::min(lang, description.size() - 1)];
        else
            descriptionText->text = def ? ItemView::Description(*def) : std::string();
    }
    if (buyIcon) {
        buyIcon->sprite = diamonds ? diamondSpr : goldSpr;
        buyIcon->color = diamonds ? diamondTint : goldTint;
    }
    // The button is bound even when the wallet is short, so a press says why nothing was bought.
    if (btn) btn->onClick.AddListener(this, &Item::OnBuyPressed);
    PlaySfxRandomPitch("Click");
}

void Item::OnBuyPressed() {
    BuyItem();
}

void Item::Refuse(const eng::Ref<eng::GameObject>& notice) {
    PlaySfx("Click");
    if (notice) notice->SetActive(true);
}

bool Item::BuyItem() {
    // A purchase counter's lock closes the offer until it runs out.
    WhaitUntilBuy* counter = GetComponent<WhaitUntilBuy>();
    if (counter && counter->locked()) {
        PlaySfx("Click");
        return false;
    }
    if (AtLimit()) {
        RefreshTexts();
        Refuse(maxExeption);
        return false;
    }
    InventorySaver& inv = InventorySaver::Store();
    // A helper joins the party and takes no inventory place.
    const int place = IsHelper() ? -1 : inv.HasPlace(id);
    // A negative place means there is no room. This is settled before payment, so a full inventory
    // costs the player nothing.
    if (!IsHelper() && place < 0) {
        Refuse(noSlotsExeption);
        return false;
    }
    if (!CanPay()) {
        RefreshTexts();
        Refuse(noMoneyExeption);
        return false;
    }
    if (diamonds)
        ms->DecreaseDiamonds(cost);
    else
        ms->DecreaseMoney(cost);
    PlaySfx("Buy");
    if (IsHelper()) {
        auto& counts = inv.saveData.savedCount;
        // Held reads this same entry, so a count of 1 is what makes AtLimit close the helper's
        // offer from now on.
        if (counts.Count() > id) counts.Set(id, 1);
        // For example, the helper with id FirstHelper + 2 reaches achievement 4 + 2 = 6.
        ReachAchievement(kFirstHelperAchievement + (id - ItemIds::FirstHelper));
    } else {
        inv.AddItem(id, 1, place);
    }
    if (buyEffect) {
        buyEffect->SetActive(true);
        // GetChild(2) needs at least three children; a third child without an image is ignored by
        // ShowPicture.
        if (buyEffect->childCount() > 2)
            ShowPicture(buyEffect->GetChild(2)->GetComponent<eng::Image>(), picture.get());
    }
    if (eng::GameObject* keys = eng::FindWithTag("Keys"))
        if (auto* shower = keys->GetComponent<KeyShower>()) shower->KeyShow();
    // The purchase may have reached the limit. RefreshTexts redraws only the offer's own labels,
    // so the panel's costText is redone separately below.
    RefreshTexts();
    if (costText) costText->text = AtLimit() ? "abs" : MoneySystem::ValueToUI(cost.ToString());
    // Only a paid purchase counts towards the offer's lock.
    if (counter) counter->IncreaseCount();
    StoreAutoSave::Request();
    bought.Invoke(place);
    return true;
}
