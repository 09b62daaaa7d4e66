#include "app/BossPlayer.hpp"

#include "app/SceneVisit.hpp"
#include "core/GameManager.hpp"
#include "frontend/MenuButton.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/TestInput.hpp"

#include <cmath>

namespace {

constexpr double kReact = 0.8;      // seconds before it reacts to a panel
constexpr double kHittable = 30.0;  // seconds of damage in a full cycle: 10 open + 2 x 10 asleep
constexpr int kBlowsToOutlast = 11; // ten spores and the strike on waking

bool Shown(const eng::Ref<eng::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

} // namespace

bool BossPlayer::StrongEnough(const BattleScene& b, double tapsPerSecond) {
    const GameManager* gm = GameManager::instance;
    if (!gm || !b.player || !b.em || tapsPerSecond <= 0.0) return false;
    const auto level = static_cast<std::size_t>(b.player->level);
    if (level >= gm->mobHealthForLevel.size() || level >= gm->mobDamageForLevel.size()) return false;
    const BigAmount bossHp = gm->mobHealthForLevel[level] * 1500;
    const auto taps = static_cast<std::int64_t>(std::floor(tapsPerSecond * kHittable));
    const bool hitsHard = b.em->damage * taps * static_cast<std::int64_t>(kBeatenShare) >= bossHp;
    const bool lasts = b.player->maxHp > gm->mobDamageForLevel[level] * kBlowsToOutlast;
    return hitsHard && lasts;
}

bool BossPlayer::Visit(BattleScene& b, double clock, double tapsPerSecond) {
    if (fighting_ || clock - lastVisit_ < kVisitEvery) return false;
    lastVisit_ = clock;
    if (!StrongEnough(b, tapsPerSecond)) return false;
    for (const PlaceButton& p : b.places)
        if (p.scene == BossScene::kIndex && Shown(p.button)) {
            // The finger must land on the place itself, not on a helper or a panel over it.
            bool onPlace = false;
            for (const eng::GameObject* g = eng::TestInput::Tap(p.button.get()); g; g = g->parent())
                onPlace = onPlace || g == p.button.get();
            if (!onPlace) return false;
            fighting_ = true;
            arrived_ = false;
            nextStep_ = clock + kReact;
            ++fights_;
            return true;
        }
    return false;
}

bool BossPlayer::Act(double clock, double tapsPerSecond) {
    if (!fighting_) return false;
    if (clock < nextStep_) return true;
    BossScene* s = BossScene::Find();
    if (!s) {
        // Still fading over; a way there that never arrives is given up, and a fight whose scene went
        // from under it is over (else no later fight would ever start).
        if (arrived_ || clock - lastVisit_ > kGiveUpAfter) fighting_ = false;
        return fighting_;
    }
    if (!arrived_) {
        arrived_ = true;
        startedAt_ = clock;
        nextStep_ = clock + SceneVisit::kFadeIn;
        return true;
    }
    nextStep_ = clock + 1.0 / tapsPerSecond;
    auto leave = [&] {
        fighting_ = false;
        if (auto* home = eng::FindObjectOfType<MenuButton>()) home->GoHome();
        return true;
    };
    if (Shown(s->victory)) {
        ++wins_;
        fighting_ = false;
        eng::TestInput::Tap(s->victoryButton.get());
        return true;
    }
    if (Shown(s->deathPanel)) {
        nextStep_ = clock + kReact;
        ++deaths_;
        if (Shown(s->adButtonObject)) {
            eng::TestInput::Tap(s->adButtonObject.get());
        } else if (Shown(s->diamondButtonObject) && s->diamondButton && s->diamondButton->can) {
            eng::TestInput::Tap(s->diamondButtonObject.get());
        } else {
            fighting_ = false;
            if (Shown(s->reloadButton)) eng::TestInput::Tap(s->reloadButton.get());
        }
        return true;
    }
    if (!s->boss || clock - startedAt_ > kGiveUpAfter) return leave();
    if (Shown(s->tapToStart)) {
        nextStep_ = clock + kReact;
        eng::TestInput::Tap(s->tapToStart.get());
        return true;
    }
    // Taps only land while the boss is open or asleep.
    const BossPlantera::Phase phase = s->boss->phase();
    const bool hittable = phase == BossPlantera::Phase::Open || phase == BossPlantera::Phase::Asleep;
    if (hittable && Shown(s->tapArea)) eng::TestInput::Tap(s->tapArea.get());
    return true;
}
