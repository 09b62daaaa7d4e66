#pragma once
// Plays the battle the way a player of a given profile would, through the same controls a finger
// touches: goes into battle, presses the start control, taps the field at the profile's pace, spends
// upgrade points (damage and health as far as the level allows, then the critical tracks), casts its
// spells when they are ready and learns new levels in the spell book, runs caves, opens chests, takes the
// daily rewards and is reborn when its level allows, rests in the tent, and after a death
// continues for an ad, for diamonds, or reloads. Reactions to what appears on screen come after the profile's
// delays; the delays and the jitter of the taps come from its own random source, so the same seed plays the
// same game.
//
// It lives on a surviving object, so it follows the game through reloads and back into battle.

#include "app/BossPlayer.hpp"
#include "app/DamageTally.hpp"
#include "app/GearPlayer.hpp"
#include "app/HelperPlayer.hpp"
#include "app/IdlePlayer.hpp"
#include "app/PlayerProfile.hpp"
#include "app/RebirthPlayer.hpp"
#include "app/SpellPlayer.hpp"
#include "app/TutorialPlayer.hpp"
#include "frontend/ContentRegistry.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "scenes/BattlePotions.hpp"
#include "scenes/BattleScene.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

class AutoPlayer : public eng::Component {
  public:
    // Set before the first frame.
    PlayerProfile profile = PlayerProfile::All()[0];
    // Says yes to the tutorial and follows it to its end before playing on its own.
    bool tutorial = false;
    // The tables the game's scenes were registered with.
    std::shared_ptr<const ContentRegistry> content;
    void Seed(std::uint64_t seed);

    void Update() override;

    // What the game shows or stores, wherever it is (battle scene loaded or not).
    int Level() const;
    std::string GoldText() const; // short notation
    std::string GoldDecimal() const;
    int Kills() const;
    int Deaths() const;
    int upgradesBought() const noexcept { return upgrades_; }
    int continues() const noexcept { return continues_; }
    int reloads() const noexcept { return reloads_; }
    int rests() const noexcept { return rests_; }
    int rewardsTaken() const noexcept { return rewards_; }
    int potionsDrunk() const noexcept { return potionsDrunk_; }
    long long taps() const noexcept { return taps_; }
    // Fuse enemies the finger left to burn out.
    int fusesLeftAlone() const noexcept { return fusesLeftAlone_; }
    // Visits to the forge and the character screen: pieces crafted, worn and sold.
    const GearPlayer& gear() const noexcept { return gear_; }
    // Visits to the helpers' camp: levels bought.
    const HelperPlayer& helpers() const noexcept { return helpers_; }
    // Spell levels learned in the spell book and spells cast in battle.
    const SpellPlayer& spells() const noexcept { return spells_; }
    // Visits to the caves and the menu: expeditions, pickaxes, chests and daily rewards.
    const IdlePlayer& idle() const noexcept { return idle_; }
    // Rebirths and the bonus levels bought after them.
    const RebirthPlayer& rebirth() const noexcept { return rebirth_; }
    // Fights with the boss: taken, won, and deaths in them.
    const BossPlayer& boss() const noexcept { return boss_; }
    // The way through the tutorial.
    const TutorialPlayer& guide() const noexcept { return guide_; }
    // All damage done to enemies in the run and the helpers' part of it.
    const DamageTally& damage() const noexcept { return damage_; }
    // Taps a second while the finger is at it: measured over the gaps between taps that follow each
    // other without a pause for a screen, a rest or a death.
    double tappingRate() const noexcept {
        return tapSpan_ > 0.0 ? static_cast<double>(tapGaps_) / tapSpan_ : 0.0;
    }

  private:
    // Things on screen that a player reacts to after a delay.
    enum Prompt {
        kStart,
        kPause,
        kLeaveTent,
        kRest,
        kSpend,
        kDeath,
        kReward,
        kCast,
        kPotion,
        kOffer,
        kPromptCount
    };

    void Act(BattleScene& b);
    bool OnDeathScreen(BattleScene& b);
    bool SpendPoints(BattleScene& b);
    // Health when low (a free one from the offer when none is left), damage on an epic enemy.
    bool UsePotions(BattleScene& b);
    bool FuseOnField();
    int TrackToBuy(const BattleScene& b) const;
    void GoToBattle();
    eng::Ref<BattleScene> Battle();
    // True once `p` has been on screen for the reaction delay drawn when it appeared; false (and
    // forgotten) while it is not there.
    bool Noticed(Prompt p, bool present);
    void Forget(Prompt p) { readyAt_[p] = -1.0; }
    double Uniform(double lo, double hi);
    double NextGap();

    GearPlayer gear_;
    HelperPlayer helpers_;
    SpellPlayer spells_;
    IdlePlayer idle_;
    RebirthPlayer rebirth_;
    BossPlayer boss_;
    TutorialPlayer guide_;
    DamageTally damage_;
    std::mt19937_64 rng_{1};
    double clock_ = 0.0;
    double nextAction_ = 0.0;
    std::array<double, kPromptCount> readyAt_{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    bool goingToBattle_ = false;
    bool answered_ = false; // the tutorial question, for a player not following the tutorial
    static constexpr double kGoAgainAfter = 10.0;
    double wentAt_ = 0.0;
    // Set off from the battle for another scene; given up when no scene change follows in time.
    static constexpr double kLeaveTimeout = 30.0;
    bool leaving_ = false;
    double leftAt_ = 0.0;
    eng::Ref<BattleScene> battle_;
    eng::Ref<BattlePotions> potions_;
    int upgrades_ = 0;
    int continues_ = 0;
    int reloads_ = 0;
    int rests_ = 0;
    int rewards_ = 0;
    int potionsDrunk_ = 0;
    long long taps_ = 0;
    int fusesLeftAlone_ = 0;
    eng::Ref<eng::GameObject> lastFuse_;
    double lastTap_ = -1.0;
    double tapSpan_ = 0.0;
    long long tapGaps_ = 0;
};
