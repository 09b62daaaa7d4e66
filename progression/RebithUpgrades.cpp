/*
 * Sells the levels of one rebirth bonus and keeps its texts current. Start derives the level from
 * the value stored under the bonus's key, OnUse sells the next one, and Changed redraws. The
 * MaxLevel total is shared between bonuses through the store, so it is read again before use.
 */
#include "progression/RebithUpgrades.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"
#include "progression/ProgressionKeys.hpp"

int RebithUpgrades::LevelOf(const std::vector<int>& values, int stored) {
    int found = 0;
    // With values 0, 5, 10 a stored 7 reaches 0 and 5 and gives level 1; a value below all of them
    // gives 0.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == stored) return static_cast<int>(i);
        if (values[i] <= stored) found = static_cast<int>(i);
    }
    return found;
}

void RebithUpgrades::Start() {
    InventorySaver& inv = InventorySaver::Store();
    level = LevelOf(multiple, inv.GetInt(SaveKey{name}, 0));
    if (!ms) {
        if (eng::GameObject* obj = eng::FindWithTag("MS"))
            ms = eng::Ref<MoneySystem>(obj->GetComponent<MoneySystem>());
    }
    maxLevel = inv.GetInt(ProgressionKeys::MaxLevel, 0);
    if (costText) costText->text = MoneySystem::ValueToUI(std::to_string(cost));
    Changed();
}

void RebithUpgrades::Changed() {
    maxLevel = InventorySaver::Store().GetInt(ProgressionKeys::MaxLevel, 0);
    if (levelText) levelText->text = std::to_string(level);
    if (multText && !multiple.empty())
        multText->text = std::to_string(multiple[static_cast<std::size_t>(std::max(level, 0))]) + unit;
    if (maxLevelText) maxLevelText->text = std::to_string(maxLevel);
    if (needLevelText) needLevelText->text = std::to_string(level * 3);
}

bool RebithUpgrades::OnUse() {
    InventorySaver& inv = InventorySaver::Store();
    // RequirementMet tests this member, so it must be fresh: at level 3 it needs 9, and another
    // bonus may have raised the total since.
    maxLevel = inv.GetInt(ProgressionKeys::MaxLevel, 0);
    const bool affordable = ms && ms->GetDiamonds() >= BigAmount(cost);
    if (affordable && RequirementMet() && !atMax()) {
        inv.SetInt(ProgressionKeys::MaxLevel, maxLevel + 1);
        ms->DecreaseDiamonds(BigAmount(cost));
        // Raised before the write, because the key holds the new level's value; atMax() being
        // false keeps the index inside the list.
        ++level;
        inv.SetInt(SaveKey{name}, multiple[static_cast<std::size_t>(level)]);
        Changed();
        PlaySfx("Buy");
        bought.Invoke();
        return true;
    }
    PlaySfx("Click");
    // The panel opens when the total is short, as at level 3 with 8 bought; too few diamonds alone
    // just redraws the texts.
    if (level > 2 && maxLevel < 3 * level) {
        if (panel) panel->SetActive(true);
        if (needLevelText) needLevelText->text = std::to_string(3 * level);
    } else {
        Changed();
    }
    return false;
}
