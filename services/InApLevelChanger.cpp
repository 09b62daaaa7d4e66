/*
 * Sells levels for diamonds. SetGain turns the slider's lots into levelToIncrease, and Buy later
 * reads that field to check the level cap, take the diamonds and raise the level. The tutorial
 * step in the save record decides which of the two buy buttons shows.
 */
#include "services/InApLevelChanger.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "services/IAPManager.hpp"

#include <algorithm>

void InApLevelChanger::UpdateSlider() {
    const int guide = InventorySaver::Store().GetInt(CombatKeys::Guide, 0);
    if (buyButton) buyButton->SetActive(guide >= kGuideOpen);
    if (notBuyButton) notBuyButton->SetActive(guide < kGuideOpen);
    InApChanger::UpdateSlider();
}

// With 30 levels a lot, 100 lots would make 3000 and are held at 2001, which is over the cap even
// from level 0.
void InApLevelChanger::SetGain(int lots) {
    // At most kMaxLots lots of a configured count: kept inside int, and any total past the last level
    // is refused by Buy anyway.
    levelToIncrease = static_cast<int>(std::min<long long>(static_cast<long long>(startLevelCount) * lots,
                                                           2 * static_cast<long long>(kMaxLevel) + 1));
    if (levelText) levelText->text = Times(BigAmount(levelToIncrease));
}

// Both refusals come before the payment, so a refused purchase costs nothing. From level 995, 5
// levels are sold and 6 are not.
void InApLevelChanger::Buy() {
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    if (static_cast<long long>(level) + levelToIncrease > kMaxLevel) return;
    if (!EnoughDiamonds()) return;
    DecreaseDiamonds(diamondsToDecrease);
    IncreaseLevel(levelToIncrease);
    SetBuyEffect(Times(BigAmount(levelToIncrease)));
    Finish();
    IAPManager::UpdatePacks(); // the pack offers follow the level
}

void InApLevelChanger::IncreaseLevel(int levels) {
    InventorySaver& inv = InventorySaver::Store();
    inv.SetInt(CoreKeys::Level, inv.GetInt(CoreKeys::Level, 0) + levels);
    // Summed in 64 bits and then clamped, so a huge stored count cannot wrap negative. Four levels
    // add 12 points.
    const long long points = static_cast<long long>(inv.GetInt(CombatKeys::UpgradePoints, 0)) +
                             static_cast<long long>(kPointsPerLevel) * levels;
    inv.SetInt(CombatKeys::UpgradePoints, static_cast<int>(std::min<long long>(points, INT32_MAX)));
}
