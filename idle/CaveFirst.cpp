#include "idle/CaveFirst.hpp"

#include "core/InventorySaver.hpp"
#include "idle/IdleKeys.hpp"
#include "platform/engine/Find.hpp"

void CaveFirst::Start() {
    InventorySaver& inv = InventorySaver::Store();
    if (inv.HasKey(IdleKeys::FirstCave)) return;
    if (!ms)
        if (eng::GameObject* obj = eng::FindWithTag("MS")) ms = obj->GetComponent<MoneySystem>();
    if (!ms) return; // no wallet to top up: the gift waits for a screen that has one
    if (ms->GetMoney() < BigAmount(kGold)) {
        ms->SetMoney(BigAmount(kGold));
        if (ms->moneyText) ms->moneyText->text = MoneySystem::ValueToUI(std::to_string(kGold));
    }
    inv.SetInt(IdleKeys::FirstCave, 1);
}
