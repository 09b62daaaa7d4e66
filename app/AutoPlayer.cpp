#include "app/AutoPlayer.hpp"

#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattleScene.hpp"

#include <algorithm>

namespace {

bool Shown(const eng::Ref<eng::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

void Touch(const eng::Ref<eng::GameObject>& obj) {
    eng::TestInput::Tap(obj.get());
}

} // namespace

int AutoPlayer::Level() const {
    if (BattleScene* b = BattleScene::Find(); b && b->player) return b->player->level;
    return InventorySaver::inv ? InventorySaver::inv->GetInt("Level", 0) : 0;
}

std::string AutoPlayer::GoldText() const {
    return MoneySystem::ValueToUI(InventorySaver::inv ? InventorySaver::inv->GetString("Money", "0") : "0");
}

int AutoPlayer::Kills() const {
    if (BattleScene* b = BattleScene::Find(); b && b->player) return b->player->mobs;
    return InventorySaver::inv ? InventorySaver::inv->GetInt("AchieveMob", 0) : 0;
}

int AutoPlayer::Deaths() const {
    if (BattleScene* b = BattleScene::Find(); b && b->player) return b->player->die;
    return InventorySaver::inv ? InventorySaver::inv->GetInt("AchieveDie", 0) : 0;
}

eng::Ref<BattleScene> AutoPlayer::Battle() {
    // Looked up once per battle scene: finding by type walks every component.
    if (!battle_) battle_ = BattleScene::Find();
    return battle_;
}

void AutoPlayer::Update() {
    clock_ += eng::Time::unscaledDeltaTime();
    eng::SceneManager& scenes = engine().scenes();
    if (scenes.loadPending()) return;
    BattleScene* b = Battle().get();
    if (!b) {
        GoToBattle();
        return;
    }
    goingToBattle_ = false;
    if (clock_ < nextAction_) return;
    nextAction_ = clock_ + actionEvery;
    Act(*b);
}

void AutoPlayer::GoToBattle() {
    if (goingToBattle_) return;
    goingToBattle_ = true;
    // The way the menu does it: through the scene's fader when it has one.
    if (auto* fader = eng::FindObjectOfType<SceneChanger>())
        fader->FadeTo(BattleScene::kIndex);
    else
        engine().scenes().LoadScene(BattleScene::kIndex);
}

void AutoPlayer::Act(BattleScene& b) {
    if (OnDeathScreen(b)) return;
    deathSeen_ = -1.0;
    if (!b.player || !b.rest) return;
    Player& player = *b.player;

    if (Shown(b.tapPause)) return Touch(b.tapPause);
    if (Shown(b.tapRest)) {
        // Back to battle once healed (the tent heals 2 % every half second).
        if (!b.rest->fading() && player.hp >= player.maxHp) Touch(b.tapRest);
        return;
    }
    if (CheckForRest::rest) return; // fading into or out of the tent
    if (Shown(b.tapToStart)) return Touch(b.tapToStart);
    if (SpendPoints(b)) return;

    const bool hurt = player.hp * 100 < player.maxHp * restBelowPercent;
    if (hurt && CheckForRest::mobsCount >= b.rest->needMobs && Shown(b.restButton)) {
        ++rests_;
        return Touch(b.restButton);
    }
    if (Shown(b.tapArea)) Touch(b.tapArea);
}

bool AutoPlayer::OnDeathScreen(BattleScene& b) {
    if (!Shown(b.deathPanel)) return false;
    if (deathSeen_ < 0.0) deathSeen_ = clock_;
    if (clock_ - deathSeen_ < deathThinkSeconds) return true;
    if (Shown(b.adButtonObject)) {
        ++continues_;
        Touch(b.adButtonObject);
    } else if (Shown(b.diamondButtonObject) && b.diamondButton && b.diamondButton->can) {
        ++continues_;
        Touch(b.diamondButtonObject);
    } else if (Shown(b.reloadButton)) {
        ++reloads_;
        Touch(b.reloadButton);
    }
    deathSeen_ = -1.0;
    return true;
}

bool AutoPlayer::SpendPoints(BattleScene& b) {
    if (!b.upgrades || !Shown(b.upgradePanel)) return false;
    const UpgradeManager& u = *b.upgrades;
    const int level = b.player->level;
    const int critCap = std::min(29, level);
    int track = -1;
    // Damage and health keep pace with the level; the spare point of every level saves up for the
    // critical tracks.
    if (u.points >= UpgradeManager::kDamageCost && (u.dmgIndex < level || u.hpIndex < level))
        track = (u.dmgIndex <= u.hpIndex && u.dmgIndex < level) || u.hpIndex >= level ? 0 : 1;
    else if (u.crit1Index <= u.crit2Index && u.crit1Index < critCap) // save up for the chance first
        track = u.points >= UpgradeManager::kCritChanceCost ? 2 : -1;
    else if (u.points >= UpgradeManager::kCritMultCost && u.crit2Index < critCap)
        track = 3;
    if (track < 0 || !Shown(b.upgradeButtons[static_cast<std::size_t>(track)])) return false;
    const int before = u.points;
    Touch(b.upgradeButtons[static_cast<std::size_t>(track)]);
    if (u.points < before) ++upgrades_;
    return true;
}
