/*
 * Restarts a hidden tutorial dialogue once the stored guide step has a conversation free to start.
 * The finished event merely sets a flag; Update acts on it or on the half-second timer, and both
 * lead to ShowIfDue. dm has to be set before Awake for that event to be heard.
 */
#include "scenes/TutorialDirector.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

void TutorialDirector::Awake() {
    // The next conversation waits a frame: the one that ended is still unwinding.
    if (dm) finished_ = dm->finished.Listen([this](int) { due_ = true; });
}

bool TutorialDirector::Held(int id) const {
    // A conversation without a matching levels entry is not held; needing level 5 with 5 stored
    // also passes.
    for (std::size_t i = 0; i < part.conversations.size() && i < part.levels.size(); ++i)
        if (part.conversations[i].id == id)
            return part.levels[i] > InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    return false;
}

void TutorialDirector::ShowIfDue() {
    if (!dm || dm->gameObject()->activeSelf()) return;
    const int guide = InventorySaver::Store().GetInt(CombatKeys::Guide, 0);
    if (guide >= part.stopUp) return;
    for (const Scenes& s : part.conversations)
        if (s.id == guide && !Held(s.id)) {
            dm->gameObject()->SetActive(true);
            return;
        }
}

void TutorialDirector::Update() {
    if (!dm || dm->gameObject()->activeSelf()) return;
    sinceLook_ += eng::Time::unscaledDeltaTime();
    if (!due_ && sinceLook_ < kLookSeconds) return;
    due_ = false;
    sinceLook_ = 0.0f;
    ShowIfDue();
}
