#include "progression/LevelUpNotice.hpp"

#include "platform/engine/GameObject.hpp"

void LevelUpNotice::OnEnable() {
    RefreshSpellPoints();
    StartRoutine(HideLater());
}

eng::Routine LevelUpNotice::HideLater() {
    co_await eng::RealSeconds(showSeconds);
    RefreshSpellPoints(); // levels gained while the notice showed
    gameObject()->SetActive(false);
}

void LevelUpNotice::RefreshSpellPoints() {
    // Crediting nothing rereads the stored points and shows them.
    if (spellPoints) spellPoints->IncreasePoints(0);
}
