/*
 * Sells inventory places along a list of price steps. Gold and ads advance the same list, so a
 * step taken through an ad uses up its gold price. IncreaseCost stores the step reached at once,
 * while the count of gold purchases is written when the component is disabled or destroyed. Start
 * has to run first, because it loads the step and parses the prices that Buy compares.
 */
#include "items/AdMoreSlots.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Find.hpp"

void AdMoreSlots::Start() {
    const InventorySaver& inv = InventorySaver::Store();
    costLevel = inv.GetInt(ItemsKeys::CostLevel, 0);
    // Read before anything can disable the offer, which writes it back.
    used = inv.GetInt(ItemsKeys::AddSlotsUsed, 3);
    if (costLevel >= Steps()) {
        Finish();
        return;
    }
    for (int i = 0; i < Steps(); ++i)
        cost[static_cast<std::size_t>(i)] = BigAmount::Parse(strCost[static_cast<std::size_t>(i)]);
    if (eng::GameObject* obj = eng::FindWithTag("MS")) ms = obj->GetComponent<MoneySystem>();
    if (costText)
        costText->text = MoneySystem::ValueToUI(cost[static_cast<std::size_t>(costLevel)].ToString());
}

void AdMoreSlots::Finish() {
    if (grid) grid->padding.bottom = kDonePadding;
    (offer ? offer.get() : gameObject())->SetActive(false);
}

void AdMoreSlots::OnClick() {
    if (costLevel >= Steps()) return;
    PlaySfx("Sell");
    if (mm) {
        const eng::Ref<SlotsManager> slots = sm;
        const eng::Ref<AdMoreSlots> self(this);
        // The two halves of the grant check their own references, so the places are still added if
        // this offer is gone by the time the ad pays.
        eng::Callback grant([slots] {
            if (slots) slots->AddInventorySlots();
        });
        grant.Add([self] {
            if (self) self->IncreaseCost();
        });
        mm(grant);
    }
    used = 0;
}

void AdMoreSlots::Buy() {
    if (costLevel < 0 || costLevel >= Steps() || !ms) return;
    const BigAmount price = cost[static_cast<std::size_t>(costLevel)];
    if (ms->GetMoney() < price) return;
    PlaySfxRandomPitch("Sell");
    ms->DecreaseMoney(price);
    IncreaseCost();
    if (sm) sm->AddInventorySlots();
    ++used;
}

void AdMoreSlots::IncreaseCost() {
    ++costLevel;
    InventorySaver::Store().SetInt(ItemsKeys::CostLevel, costLevel);
    // With 8 steps the purchase at costLevel 7 makes it 8, which is no valid price index, so the
    // offer closes instead of showing a next price.
    if (costLevel < Steps()) {
        if (costText)
            costText->text = MoneySystem::ValueToUI(cost[static_cast<std::size_t>(costLevel)].ToString());
    } else {
        Finish();
    }
}

void AdMoreSlots::SaveUsed() {
    InventorySaver::Store().SetInt(ItemsKeys::AddSlotsUsed, used);
}

void AdMoreSlots::OnDisable() {
    SaveUsed();
}

void AdMoreSlots::OnDestroy() {
    SaveUsed();
}
