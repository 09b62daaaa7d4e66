#include "app/RebirthPlayer.hpp"

#include "idle/UseRebith.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/CharacterScene.hpp"

#include <array>

namespace {

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

void Touch(eng::GameObject* obj) {
    if (obj) eng::TestInput::Tap(obj);
}

// The bonuses in the order a player buys them: what shows in every fight first.
constexpr std::array<std::size_t, 8> kWanted{0, 2, 3, 5, 1, 4, 6, 7};

} // namespace

bool RebirthPlayer::Visit(BattleScene& b, double clock) {
    if (!visit_.Due(clock) || !Shown(b.characterButton.get())) return false;
    const bool ready = b.player && b.player->level >= UseRebith::RequiredLevel();
    if (!ready && !shopping_) return false;
    stage_ = ready ? Stage::Rebirth : Stage::Shop;
    visit_.SetOff(clock);
    Touch(b.characterButton.get());
    return true;
}

bool RebirthPlayer::Act(double clock) {
    if (!visit_.Step(clock)) return visit_.away();
    if (!CharacterScene::Find()) return visit_.OnTheWay(); // still fading over
    if (visit_.Arrive()) {
        visit_.Wait(clock, SceneVisit::kFadeIn);
        return true;
    }
    const bool more = stage_ == Stage::Rebirth ? Reborn() : Shop();
    if (!more) visit_.End();
    return more;
}

// One tap on the way to the rebirth; false once it is done (the fade to the battle is under way) or
// cannot be done.
bool RebirthPlayer::Reborn() {
    const RebirthPanelParts& r = CharacterScene::Find()->rebirth;
    if (!r.panel || !r.rebith) return false;
    if (!Shown(r.panel.get())) {
        Touch(CharacterScene::Find()->rebirthButton->gameObject());
        return true;
    }
    if (Shown(r.backUpFailed.get())) {
        Touch(r.failedOk->gameObject());
        Touch(r.close->gameObject());
        return false;
    }
    if (Shown(r.confirm.get())) {
        const int required = UseRebith::RequiredLevel();
        Touch(r.yes->gameObject());
        if (UseRebith::RequiredLevel() == required) return true; // refused: the note shows next
        ++rebirths_;
        shopping_ = true;
        return false;
    }
    if (!r.go->interactable) {
        Touch(r.close->gameObject());
        return false;
    }
    if (r.x2->interactable) {
        Touch(r.x2->gameObject());
        return true;
    }
    Touch(r.go->gameObject());
    return true;
}

// One bonus level bought; false once nothing more is for sale within the diamonds.
bool RebirthPlayer::Shop() {
    CharacterScene& c = *CharacterScene::Find();
    const RebirthPanelParts& r = c.rebirth;
    if (!r.shop) return false;
    if (Shown(r.need.get())) {
        Touch(r.needOk->gameObject());
        return true;
    }
    if (!Shown(r.shop.get())) {
        Touch(c.bonusesButton->gameObject());
        return true;
    }
    const BigAmount diamonds = c.ms ? c.ms->GetDiamonds() : BigAmount(0);
    for (const std::size_t i : kWanted) {
        RebithUpgrades* u = r.upgrades[i].get();
        if (!u || u->atMax() || !u->RequirementMet() || diamonds < BigAmount(u->cost)) continue;
        const int before = u->level;
        Touch(r.buy[i]->gameObject());
        if (u->level > before) {
            ++bonusLevels_;
            return true;
        }
    }
    shopping_ = false;
    Touch(r.shopClose->gameObject());
    return false;
}
