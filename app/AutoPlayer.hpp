#pragma once
// Plays the battle the way a sensible player would, through the same controls a finger touches: goes
// into battle, presses the start control, taps the field at the tap-rate limit, spends upgrade points
// (damage and health as far as the level allows, then the critical tracks), rests in the tent when hurt
// and a rest is on offer, and after a death continues for an ad, for diamonds, or reloads.
//
// It lives on a surviving object, so it follows the game through reloads and back into battle.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "scenes/BattleScene.hpp"

#include <cstdint>
#include <string>

class AutoPlayer : public eng::Component {
  public:
    // One action per tap-rate tick (the tap-damage tick is 0.05 s of real time).
    float actionEvery = 0.05f;
    // How long a player looks at the death screen before choosing.
    float deathThinkSeconds = 0.6f;
    // Rest when health falls below this share of the maximum, in percent.
    int restBelowPercent = 35;

    void Update() override;

    // What the game shows or stores, wherever it is (battle scene loaded or not).
    int Level() const;
    std::string GoldText() const; // short notation
    int Kills() const;
    int Deaths() const;
    int upgradesBought() const noexcept { return upgrades_; }
    int continues() const noexcept { return continues_; }
    int reloads() const noexcept { return reloads_; }
    int rests() const noexcept { return rests_; }

  private:
    void Act(BattleScene& b);
    bool OnDeathScreen(BattleScene& b);
    bool SpendPoints(BattleScene& b);
    void GoToBattle();
    eng::Ref<BattleScene> Battle();

    double clock_ = 0.0;
    double nextAction_ = 0.0;
    double deathSeen_ = -1.0;
    bool goingToBattle_ = false;
    eng::Ref<BattleScene> battle_;
    int upgrades_ = 0;
    int continues_ = 0;
    int reloads_ = 0;
    int rests_ = 0;
};
