/*
 * Shows the boss's health and phase, writing to the texts and rows only when one of them differs
 * from what was last shown.
 */
#include "scenes/BossPhaseView.hpp"

#include "core/MoneySystem.hpp"

void BossPhaseView::LateUpdate() {
    if (!boss) return;
    const int phase = static_cast<int>(boss->phase());
    if (boss->hp != shownHp_) {
        shownHp_ = boss->hp;
        if (hpText)
            hpText->text = MoneySystem::ValueToUI(boss->hp.ToString()) + "/" +
                           MoneySystem::ValueToUI(boss->maxHp.ToString());
    }
    // Both remembered values start at -1, so the first frame fills everything. While waiting or
    // dead no row matches and all four take rowColor.
    if (phase == shownPhase_) return;
    shownPhase_ = phase;
    if (phaseText) phaseText->text = captions[static_cast<std::size_t>(phase)];
    // Rows 0..3 stand for the phases open to waking.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k])
            rows[k]->color = static_cast<int>(k) + static_cast<int>(BossPlantera::Phase::Open) == phase
                                 ? litColor
                                 : rowColor;
}
