#include "app/HelperPlayer.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/HelpersScene.hpp"

namespace {

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

} // namespace

bool HelperPlayer::Visit(BattleScene& b, double clock) {
    if (!visit_.Due(clock)) return false;
    eng::GameObject* tile = nullptr;
    for (const auto& t : b.helperTiles)
        if (Shown(t.get())) {
            tile = t.get();
            break;
        }
    if (!tile) return false;
    visit_.Take(clock);
    // The finger must land on the helper, not on a panel over it.
    bool onTile = false;
    for (const eng::GameObject* g = eng::TestInput::Tap(tile); g; g = g->parent())
        onTile = onTile || g == tile;
    if (!onTile) return false;
    visit_.SetOff(clock);
    return true;
}

bool HelperPlayer::Act(double clock) {
    if (!visit_.Step(clock)) return visit_.away();
    HelpersScene* camp = HelpersScene::Find();
    if (!camp) return visit_.OnTheWay(); // still fading over
    if (visit_.Arrive()) {
        // The camp fades in first; the fade takes the taps until it is done.
        budget_ = camp->ms ? camp->ms->GetMoney() / 2 : BigAmount();
        visit_.Wait(clock, SceneVisit::kFadeIn);
        return true;
    }
    if (!AtCamp()) visit_.End(); // the caller takes the player back to battle
    return visit_.away();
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
