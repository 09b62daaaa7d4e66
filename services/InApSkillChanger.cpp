/*
 * Sells spell points for diamonds: SetGain stores the points for the chosen lots, and Buy charges
 * for them and adds them to the saved count.
 */
#include "services/InApSkillChanger.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

#include <algorithm>
#include <climits>

void InApSkillChanger::SetGain(int lots) {
    skillToIncrease = static_cast<int>(
        std::min<long long>(static_cast<long long>(startSkillCount) * lots, static_cast<long long>(INT_MAX)));
    if (skillText) skillText->text = Times(BigAmount(skillToIncrease));
}

void InApSkillChanger::Buy() {
    if (!EnoughDiamonds()) return;
    DecreaseDiamonds(diamondsToDecrease);
    IncreaseSkill(skillToIncrease);
    SetBuyEffect(Times(BigAmount(skillToIncrease)));
    Finish();
}

void InApSkillChanger::IncreaseSkill(int points) {
    InventorySaver& inv = InventorySaver::Store();
    // Widened before adding, so a count near the int limit stops at INT_MAX instead of
    // overflowing.
    const long long sum = static_cast<long long>(inv.GetInt(CoreKeys::SkillPoint, 0)) + points;
    inv.SetInt(CoreKeys::SkillPoint, static_cast<int>(std::min<long long>(sum, INT_MAX)));
}
