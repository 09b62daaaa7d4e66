#include "app/HelperPlayer.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/HelpersScene.hpp"

namespace {

constexpr double kStepGap = 0.3; // seconds between two taps of a visit
constexpr double kFadeIn = 1.2;  // the scene's fade-in

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

} // namespace

bool HelperPlayer::Visit(BattleScene& b, double clock) {
    if (visiting_ || clock - lastVisit_ < kVisitEvery) return false;
    eng::GameObject* tile = nullptr;
    for (const auto& t : b.helperTiles)
        if (Shown(t.get())) {
            tile = t.get();
            break;
        }
    if (!tile) return false;
    lastVisit_ = clock;
    // The finger must land on the helper, not on a panel over it.
    bool onTile = false;
    for (const eng::GameObject* g = eng::TestInput::Tap(tile); g; g = g->parent())
        onTile = onTile || g == tile;
    if (!onTile) return false;
    visiting_ = true;
    arrived_ = false;
    nextStep_ = clock + kStepGap;
    return true;
}

bool HelperPlayer::Act(double clock) {
    if (!visiting_) return false;
    // A visit that never reached its screen, or is held there, is given up.
    if (clock - lastVisit_ > kVisitTimeout) {
        visiting_ = false;
        return false;
    }
    if (clock < nextStep_) return true;
    nextStep_ = clock + kStepGap;
    if (!HelpersScene::Find()) return !arrived_; // still fading over
    if (!arrived_) {
        // The camp fades in first; the fade takes the taps until it is done.
        arrived_ = true;
        budget_ = HelpersScene::Find()->ms ? HelpersScene::Find()->ms->GetMoney() / 2 : BigAmount();
        nextStep_ = clock + kFadeIn;
        return true;
    }
    if (!AtCamp()) visiting_ = false; // the caller takes the player back to battle
    return visiting_;
}

// One tap on the cheapest helper that may rise within the budget; false when none may.
bool HelperPlayer::AtCamp() {
    HelpersScene& s = *HelpersScene::Find();
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    Helper* best = nullptr;
    for (std::size_t k = 0; k < s.helpers.size(); ++k) {
        Helper* h = s.helpers[k].get();
        if (!h || !Shown(s.cards[k].get())) continue;
        const int shown = h->Count() + h->startLevel;
        if (shown >= Helper::kMaxLevel || shown >= level || h->prc > budget_) continue;
        if (!best || h->prc < best->prc) best = h;
    }
    if (!best) return false;
    const int before = best->Count();
    const BigAmount price = best->prc;
    eng::TestInput::Tap(best->gameObject());
    if (best->Count() <= before) return false; // refused: leave it for this visit
    budget_ = budget_ - price;
    ++bought_;
    return true;
}
