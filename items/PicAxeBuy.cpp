/*
 * Sells one pickaxe tier: Start reads the owned tier and parses the price, OnClicked shows the
 * offer and binds BuyPic to the button, and BuyPic pays and stores the new tier. The tier lives in
 * the store under PickAxe, so each of these steps rereads it rather than relying on count. Start
 * has to run before a click, since cost is parsed only there.
 */
#include "items/PicAxeBuy.hpp"

#include "combat/Sfx.hpp"
#include "core/AchievementSignal.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemsKeys.hpp"
#include "items/PicAxeManager.hpp"
#include "platform/engine/Find.hpp"

void PicAxeBuy::Start() {
    if (eng::GameObject* obj = eng::FindWithTag("MS")) ms = obj->GetComponent<MoneySystem>();
    count = InventorySaver::Store().GetInt(ItemsKeys::PickAxe, 1);
    cost = BigAmount::Parse(upCost);
    if (index == count) ShowPicture(img.get());
}

void PicAxeBuy::ShowPicture(eng::Image* image) const {
    if (!image) return;
    image->sprite = picture;
    image->color = pictureTint;
}

// False without a wallet, so BuyPic can use ms unchecked once this has passed.
bool PicAxeBuy::CanPay() {
    if (!ms) return false;
    return (diamonds ? ms->GetDiamonds() : ms->GetMoney()) >= cost;
}

void PicAxeBuy::OnClicked() {
    count = InventorySaver::Store().GetInt(ItemsKeys::PickAxe, 1);
    // Old actions go first: pressing the offer twice would otherwise bind BuyPic twice and charge
    // two purchases for one press.
    if (btn) btn->onClick.RemoveAllListeners();
    ShowPicture(img.get());
    if (count >= index) {
        if (buyButton) buyButton->SetActive(false);
        return;
    }
    if (buyButton) buyButton->SetActive(true);
    if (coinIcon) coinIcon->sprite = coin;
    if (txt) txt->text = MoneySystem::ValueToUI(cost.ToString());
    if (btn && CanPay()) {
        const eng::Ref<PicAxeBuy> self(this);
        btn->onClick.AddListener([self] {
            if (self) self->BuyPic();
        });
    }
}

void PicAxeBuy::BuyPic() {
    count = InventorySaver::Store().GetInt(ItemsKeys::PickAxe, 1);
    // The wallet is checked again: the binding was made when the offer was pressed, and a tier past
    // the last has no pickaxe to show and no caves to open.
    if (count >= kTopTier || !CanPay()) {
        PlaySfx("Click");
        return;
    }
    if (diamonds)
        ms->DecreaseDiamonds(cost);
    else
        ms->DecreaseMoney(cost);
    count += 1;
    if (count == kTopTier) ReachAchievement(kTopTierAchievement);
    // Has to be stored before ReCount below, which reads the tier from the store and not from this
    // object.
    InventorySaver::Store().SetInt(ItemsKeys::PickAxe, count);
    PlaySfx("Buy");
    if (buyEffect) {
        buyEffect->SetActive(true);
        if (buyEffect->childCount() > 2) ShowPicture(buyEffect->GetChild(2)->GetComponent<eng::Image>());
    }
    if (buyButton) buyButton->SetActive(false);
    if (btn) btn->onClick.RemoveAllListeners();
    PicAxeManager* m = manager ? manager.get() : eng::FindObjectOfType<PicAxeManager>();
    if (m) m->ReCount();
    StoreAutoSave::Request();
}
