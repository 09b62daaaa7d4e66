/*
 * Tops up the gold once per save: FirstForge is stored even when the gold was already enough, but
 * not when ms is unset, so a later Start can still do it.
 */
#include "items/ShopOnce.hpp"

#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemsKeys.hpp"

void ShopOnce::Start() {
    InventorySaver& inv = InventorySaver::Store();
    if (inv.HasKey(ItemsKeys::FirstForge) || !ms) return;
    if (ms->GetMoney() < BigAmount(kGold)) {
        ms->SetMoney(BigAmount(kGold));
        if (ms->moneyText) ms->moneyText->text = MoneySystem::ValueToUI(ms->GetMoney().ToString());
    }
    inv.SetInt(ItemsKeys::FirstForge, 1);
    StoreAutoSave::Request();
}
