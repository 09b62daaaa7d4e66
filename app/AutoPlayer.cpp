#include "app/AutoPlayer.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/EnemyUntouch.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "frontend/DialogueManager.hpp"
#include "frontend/FrontendKeys.hpp"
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

void AutoPlayer::Seed(std::uint64_t seed) {
    // Apart from the game's own random source, so the player's hesitations do not reshuffle the
    // game's draws; mixed so that seeds 1, 2, 3 do not start alike.
    rng_.seed(seed * 0x9E3779B97F4A7C15ULL + 0x5EED);
}

double AutoPlayer::Uniform(double lo, double hi) {
    // The top 53 bits as a fraction: the same on every standard library, unlike the distributions.
    const double u = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * u;
}

double AutoPlayer::NextGap() {
    const double mean = 1.0 / profile.tapsPerSecond;
    if (profile.tapJitter <= 0.0) return mean;
    return mean * Uniform(1.0 - profile.tapJitter, 1.0 + profile.tapJitter);
}

bool AutoPlayer::Noticed(Prompt p, bool present) {
    if (!present) {
        Forget(p);
        return false;
    }
    if (readyAt_[p] < 0.0) {
        double delay = p == kSpend ? Uniform(profile.spendMin, profile.spendMax)
                                   : Uniform(profile.reactMin, profile.reactMax);
        if (p == kDeath) delay += profile.deathThinkSeconds;
        readyAt_[p] = clock_ + delay;
    }
    if (clock_ >= readyAt_[p]) return true;
    // Look again the moment the delay is over rather than at the next tap.
    nextAction_ = std::min(nextAction_, readyAt_[p]);
    return false;
}

int AutoPlayer::Level() const {
    if (BattleScene* b = BattleScene::Find(); b && b->player) return b->player->level;
    return InventorySaver::Store().GetInt(CoreKeys::Level, 0);
}

std::string AutoPlayer::GoldDecimal() const {
    return InventorySaver::Store().GetString(CoreKeys::Money, "0");
}

std::string AutoPlayer::GoldText() const {
    return MoneySystem::ValueToUI(GoldDecimal());
}

int AutoPlayer::Kills() const {
    if (BattleScene* b = BattleScene::Find(); b && b->player) return b->player->mobs;
    return InventorySaver::Store().GetInt(CombatKeys::AchieveMob, 0);
}

int AutoPlayer::Deaths() const {
    if (BattleScene* b = BattleScene::Find(); b && b->player) return b->player->die;
    return InventorySaver::Store().GetInt(CombatKeys::AchieveDie, 0);
}

eng::Ref<BattleScene> AutoPlayer::Battle() {
    // Looked up once per battle scene: finding by type walks every component.
    if (!battle_) battle_ = BattleScene::Find();
    return battle_;
}

void AutoPlayer::Update() {
    clock_ += eng::Time::unscaledDeltaTime();
    spells_.content = content ? &content->spells() : nullptr;
    eng::SceneManager& scenes = engine().scenes();
    if (scenes.loadPending()) return;
    // Following the tutorial, it goes where the mentor sends it; in the battle it fights in between.
    const bool guided = tutorial && !guide_.finished();
    if (guided && guide_.Act(clock_)) return;
    if (!tutorial && !answered_ && InventorySaver::Exists()) {
        // It goes to battle past the menu's question about the tutorial. Without an answer stored, a
        // rebirth would write the tutorial's keys back as 0 and the new run would meet the tutorial from
        // its first step, which holds the places; the tutorial is marked over instead (the first-visit
        // top-ups stay as they were).
        answered_ = true;
        InventorySaver& store = InventorySaver::Store();
        if (!store.HasKey(CombatKeys::Guide) && !store.HasKey(FrontendKeys::Step))
            store.SetInt(CombatKeys::Guide, DialogueManager::kFinished);
    }
    BattleScene* b = Battle().get();
    if (!b) {
        leaving_ = false;
        if (guided) return;
        if (boss_.Act(clock_, profile.tapsPerSecond)) return;
        if (rebirth_.Act(clock_)) return;
        if (idle_.Act(clock_)) return;
        if (spells_.Act(clock_)) return;
        if (gear_.Act(clock_)) return;
        if (helpers_.Act(clock_)) return;
        GoToBattle();
        return;
    }
    goingToBattle_ = false;
    // The small allowance absorbs the rounding of the summed frame times.
    if (clock_ + 1e-6 < nextAction_) return;
    // Gaps run from the planned moment, not from the frame that carried it out, so frames do not round
    // every gap up and slow the finger; after a longer wait the count starts afresh.
    const double planned = clock_ - nextAction_ < 0.1 ? nextAction_ : clock_;
    nextAction_ = planned + NextGap();
    Act(*b);
}

void AutoPlayer::GoToBattle() {
    // A fader that was busy (fading in, or a panel's fade) may have let the first request go: ask again.
    if (goingToBattle_ && clock_ - wentAt_ < kGoAgainAfter) return;
    goingToBattle_ = true;
    wentAt_ = clock_;
    // The way the menu does it: through the scene's fader when it has one.
    if (auto* fader = eng::FindObjectOfType<SceneChanger>())
        fader->FadeTo(BattleScene::kIndex);
    else
        engine().scenes().LoadScene(BattleScene::kIndex);
}

void AutoPlayer::Act(BattleScene& b) {
    if (OnDeathScreen(b)) return;
    if (!b.player || !b.rest) return;
    // A level's reward with items or a message holds the game until it is taken.
    if (Shown(b.takeReward)) {
        if (Noticed(kReward, true)) {
            ++rewards_;
            Forget(kReward);
            Touch(b.takeReward);
        }
        return;
    }
    Forget(kReward);
    Player& player = *b.player;
    // The potion offer holds the game while it is open: answer it first.
    if (!potions_) potions_ = BattlePotions::Find();
    if (BattlePotions* p = potions_.get(); p && Shown(p->offerPanel)) {
        if (!Noticed(kOffer, true)) return;
        Forget(kOffer);
        const bool canWatch = p->offerYes->GetComponent<eng::Button>()->interactable;
        return Touch(canWatch ? p->offerYes : p->offerNo);
    }

    if (Noticed(kPause, Shown(b.tapPause))) return Touch(b.tapPause);
    if (Shown(b.tapPause)) return;
    if (Shown(b.tapRest)) {
        // Back to battle once healed (the tent heals 2 % every half second).
        if (Noticed(kLeaveTent, !b.rest->fading() && player.hp >= player.maxHp)) Touch(b.tapRest);
        return;
    }
    Forget(kLeaveTent);
    if (CheckForRest::rest) return; // fading into or out of the tent
    if (Noticed(kStart, Shown(b.tapToStart))) return Touch(b.tapToStart);
    if (Shown(b.tapToStart)) return;
    if (SpendPoints(b)) return;
    if (UsePotions(b)) return;
    // One visit at a time: the battle is left once, for the forge, the camp or the spell book.
    if (leaving_ && clock_ < leftAt_ + kLeaveTimeout) return;
    leaving_ = false;
    const bool guided = tutorial && !guide_.finished(); // the mentor leads the visits meanwhile
    if (!guided &&
        (rebirth_.Visit(b, clock_) || gear_.Visit(b, clock_) ||
         (!gear_.away() && helpers_.Visit(b, clock_)) || (!gear_.away() && spells_.Visit(b, clock_)) ||
         (!gear_.away() && idle_.Visit(b, clock_)) ||
         (!gear_.away() && boss_.Visit(b, clock_, profile.tapsPerSecond)))) {
        leaving_ = true;
        leftAt_ = clock_;
        return;
    }
    // A spell that is ready is cast once the player has noticed it.
    if (Noticed(kCast, SpellPlayer::Ready(b) != nullptr)) {
        Forget(kCast);
        return spells_.Cast(SpellPlayer::Ready(b));
    }

    const bool offered = CheckForRest::mobsCount >= b.rest->needMobs && Shown(b.restButton);
    const bool hurt = player.hp * 100 < player.maxHp * profile.restBelowPercent;
    const bool wantsRest = offered && (hurt || (profile.restWhenOffered && player.hp < player.maxHp));
    if (Noticed(kRest, wantsRest)) {
        ++rests_;
        Forget(kRest);
        return Touch(b.restButton);
    }
    // A fuse enemy is left to burn out: it pays when its fuse ends and explodes when hit.
    if (FuseOnField()) return;
    if (Shown(b.tapArea)) {
        ++taps_;
        if (lastTap_ >= 0.0 && clock_ - lastTap_ < 3.0 / profile.tapsPerSecond) {
            tapSpan_ += clock_ - lastTap_;
            ++tapGaps_;
        }
        lastTap_ = clock_;
        Touch(b.tapArea);
    }
}

bool AutoPlayer::UsePotions(BattleScene& b) {
    BattlePotions* p = potions_.get();
    if (!p) return false;
    const Player& player = *b.player;
    const auto ready = [p](BattlePotions::Slot slot) {
        const eng::Ref<eng::GameObject>& obj = p->potionButtons[slot];
        return Shown(obj) && obj->GetComponent<eng::Button>()->interactable;
    };
    const bool low = player.hp * 100 < player.maxHp * 35;
    const eng::GameObject* enemyObj = eng::FindWithTag("Enemy");
    const EnemyDefault* enemy = enemyObj ? enemyObj->GetComponent<EnemyDefault>() : nullptr;
    const bool epic = enemy && enemy->epic && b.em && b.em->potionDmg == 0;
    BattlePotions::Slot want = BattlePotions::kSlots;
    if (low && ready(BattlePotions::kHealth))
        want = BattlePotions::kHealth;
    else if (epic && ready(BattlePotions::kDamage))
        want = BattlePotions::kDamage;
    if (want != BattlePotions::kSlots) {
        if (!Noticed(kPotion, true)) return false; // tapping on while the hand moves
        Forget(kPotion);
        const int before = PoitionUse::Held(p->potions[want]->id);
        Touch(p->potionButtons[want]);
        if (PoitionUse::Held(p->potions[want]->id) < before) ++potionsDrunk_;
        return true;
    }
    // Low with none left: the free health potion, when the offer is not resting.
    const bool ask =
        low && !Shown(p->potionButtons[BattlePotions::kHealth]) && p->offer && !p->offer->locked();
    if (!Noticed(kPotion, ask)) return false;
    Forget(kPotion);
    Touch(p->plusButtons[BattlePotions::kHealth]);
    return true;
}

bool AutoPlayer::FuseOnField() {
    eng::GameObject* enemy = eng::FindWithTag("Enemy");
    const bool fuse = enemy && enemy->GetComponent<EnemyUntouch>();
    if (fuse && enemy != lastFuse_.get()) ++fusesLeftAlone_;
    lastFuse_ = fuse ? enemy : nullptr;
    return fuse;
}

bool AutoPlayer::OnDeathScreen(BattleScene& b) {
    const bool open = Shown(b.deathPanel);
    if (!Noticed(kDeath, open)) return open;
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
    Forget(kDeath);
    return true;
}

int AutoPlayer::TrackToBuy(const BattleScene& b) const {
    const UpgradeManager& u = *b.upgrades;
    const int level = b.player->level;
    const int critCap = std::min(29, level);
    // Damage and health keep pace with the level; the spare point of every level saves up for the
    // critical tracks.
    if (u.points >= UpgradeManager::kDamageCost && (u.dmgIndex < level || u.hpIndex < level))
        return (u.dmgIndex <= u.hpIndex && u.dmgIndex < level) || u.hpIndex >= level ? 0 : 1;
    if (u.crit1Index <= u.crit2Index && u.crit1Index < critCap) // save up for the chance first
        return u.points >= UpgradeManager::kCritChanceCost ? 2 : -1;
    if (u.points >= UpgradeManager::kCritMultCost && u.crit2Index < critCap) return 3;
    return -1;
}

bool AutoPlayer::SpendPoints(BattleScene& b) {
    if (!b.upgrades || !b.player || !Shown(b.upgradePanel)) return Noticed(kSpend, false);
    const int track = TrackToBuy(b);
    const bool canPress = track >= 0 && Shown(b.upgradeButtons[static_cast<std::size_t>(track)]);
    if (!Noticed(kSpend, canPress)) return false;
    const int before = b.upgrades->points;
    Touch(b.upgradeButtons[static_cast<std::size_t>(track)]);
    if (b.upgrades->points < before) ++upgrades_;
    return true;
}
