/*
 * Polls the upgrade manager every frame, but redraws one track's button only when something it was
 * drawn from has changed. Update compares the track state, points, player level and track level
 * with those last shown; Apply then sets the colours, sign, padlock and hint, and HintFor picks
 * the caption and fills in its numbers.
 */
#include "progression/UpgradeButtonState.hpp"

#include <vector>

namespace {

// `text` with {0}, {1}, ... replaced by `args`.
std::string Fill(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a single digit between braces is a placeholder, and only if args has that entry:
        // with "10" and "18", "{0}/{1}" becomes "10/18", while "{2}" is copied as it stands.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            static_cast<std::size_t>(text[i + 1] - '0') < args.size()) {
            out += args[static_cast<std::size_t>(text[i + 1] - '0')];
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

void UpgradeButtonState::Update() {
    // Until the manager has loaded, its points and track levels are only defaults and must not be
    // shown.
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
    if (!up) return {};
    using State = UpgradeManager::TrackState;
    switch (state) {
    case State::Ready:
        break;
    case State::TooDear:
        return Fill(tooDearText, {std::to_string(up->points), std::to_string(up->CostOf(track))});
    case State::Capped:
        return Fill(cappedText, {std::to_string(up->CapLiftsAt(track))});
    case State::Max:
        return maxText;
    }
    return costText;
}

void UpgradeButtonState::Apply(UpgradeManager::TrackState state) {
    using State = UpgradeManager::TrackState;
    shown_ = state;
    const bool ready = state == State::Ready;
    const bool locked = state == State::Capped || state == State::Max;
    if (face) face->color = ready ? readyColor : dimColor;
    if (sign) {
        // A track that is merely too dear keeps its sign, dimmed to 0.45; a locked one gives it up
        // for the padlock.
        sign->gameObject()->SetActive(!locked);
        sign->color.a = ready ? 1.0f : 0.45f;
    }
    if (lockIcon) lockIcon->SetActive(locked);
    if (hint) {
        hint->text = HintFor(state);
        hint->color = state == State::TooDear || state == State::Capped ? warnColor : hintColor;
    }
}
