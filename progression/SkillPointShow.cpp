/*
 * Keeps an on-screen number in step with a stored balance: each change re-reads the store, applies
 * the difference, redraws and writes the result back.
 */
#include "progression/SkillPointShow.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"

#include <string>

void SkillPointShow::Start() {
    one = GetComponent<eng::Text>();
    skillPoints = InventorySaver::Store().GetInt(CoreKeys::SkillPoint, 0);
    Show();
}

void SkillPointShow::Show() {
    if (one) one->text = MoneySystem::ValueToUI(std::to_string(skillPoints));
}

void SkillPointShow::DecreasePoints(int value) {
    // Starts from the stored balance rather than the field, so a change made elsewhere since Start
    // is not overwritten.
    skillPoints = InventorySaver::Store().GetInt(CoreKeys::SkillPoint, 0) - value;
    Show();
    InventorySaver::Store().SetInt(CoreKeys::SkillPoint, skillPoints);
}

void SkillPointShow::IncreasePoints(int value) {
    skillPoints = InventorySaver::Store().GetInt(CoreKeys::SkillPoint, 0) + value;
    Show();
    InventorySaver::Store().SetInt(CoreKeys::SkillPoint, skillPoints);
}
