#include "progression/UpgradeButtonState.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/Localization.hpp"

void UpgradeButtonState::Update() {
    if (!up || !up->Loaded()) return;
    const UpgradeManager::TrackState state = up->StateOf(track);
    const int level = up->PlayerLevel();
    if (applied_ && state == shown_ && up->points == shownPoints_ && level == shownLevel_ &&
        up->LevelOf(track) == shownTrackLevel_)
        return;
    applied_ = true;
    shownPoints_ = up->points;
    shownLevel_ = level;
    shownTrackLevel_ = up->LevelOf(track);
    Apply(state);
}

std::string UpgradeButtonState::HintFor(UpgradeManager::TrackState state) const {
    if (!strings || !up) return {};
    const int language = InventorySaver::inv ? Localization::CurrentLanguage() : 0;
    using State = UpgradeManager::TrackState;
    switch (state) {
    case State::Ready:
        break;
    case State::TooDear:
        return strings->Format("upgrade_too_dear", language,
                               {std::to_string(up->points), std::to_string(up->CostOf(track))});
    case State::Capped:
        return strings->Format("upgrade_capped", language, {std::to_string(up->CapLiftsAt(track))});
    case State::Max:
        return strings->Get("upgrade_at_max", language);
    }
    return strings->Get(costKey, language);
}

void UpgradeButtonState::Apply(UpgradeManager::TrackState state) {
    using State = UpgradeManager::TrackState;
    shown_ = state;
    const bool ready = state == State::Ready;
    const bool locked = state == State::Capped || state == State::Max;
    if (face) face->color = ready ? readyColor : dimColor;
    if (sign) {
        sign->gameObject()->SetActive(!locked);
        sign->color.a = ready ? 1.0f : 0.45f;
    }
    if (lockIcon) lockIcon->SetActive(locked);
    if (hint) {
        hint->text = HintFor(state);
        hint->color = state == State::TooDear || state == State::Capped ? warnColor : hintColor;
    }
}
