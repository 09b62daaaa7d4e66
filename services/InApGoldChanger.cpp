#include "services/InApGoldChanger.hpp"

#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"

#include <algorithm>

void InApGoldChanger::UpdateSlider() {
    if (const GameManager* gm = GameManager::instance; gm && !gm->mobGoldForLevel.empty()) {
        // A level beyond the table (an edited record) takes its nearest row.
        const int last = static_cast<int>(gm->mobGoldForLevel.size()) - 1;
        const int level = std::clamp(InventorySaver::Store().GetInt(CoreKeys::Level, 0), 0, last);
        startGoldCount = gm->mobGoldForLevel[static_cast<std::size_t>(level)] * kEnemiesPerLot;
    }
    InApChanger::UpdateSlider();
}

void InApGoldChanger::SetGain(int lots) {
    goldToIncrease = startGoldCount * lots;
    if (goldText) goldText->text = Times(goldToIncrease);
}

void InApGoldChanger::Buy() {
    if (!EnoughDiamonds()) return;
    DecreaseDiamonds(diamondsToDecrease);
    IncreaseGold(goldToIncrease);
    SetBuyEffect(Times(goldToIncrease));
    Finish();
}

void InApGoldChanger::IncreaseGold(const BigAmount& amount) {
    // Straight into the stored gold: the wallet's gold bonus is for gold earned, not bought.
    InventorySaver& inv = InventorySaver::Store();
    inv.SetString(CoreKeys::Money,
                  (BigAmount::Parse(inv.GetString(CoreKeys::Money, "0")) + amount).ToString());
}
