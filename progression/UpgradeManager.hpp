#pragma once
// The upgrade screen: upgrade points and the four stat tracks (damage, health, critical chance,
// critical multiplier), and the reset through the ad gateway that returns every spent point.

#include "combat/CheckForRest.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "core/BigAmount.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class UpgradeManager : public eng::Component {
  public:
    static constexpr int kPointsPerLevel = Player::kUpgradePointsPerLevel;
    static constexpr int kMaxBigTrackLevel = 1000;
    // Cost per level in upgrade points, and points credited back per level by a reset.
    static constexpr int kDamageCost = 1, kHpCost = 1, kCritChanceCost = 18, kCritMultCost = 15;
    static constexpr int kDamageRefund = 1, kHpRefund = 1, kCritChanceRefund = 18, kCritMultRefund = 16;

    // Value lists, copied from the balance table at start.
    std::vector<BigAmount> dmg, hp;
    std::vector<int> critChance, critMult;

    // Track levels, mirrors of "Dmg", "Hp", "CritChance", "CritMult".
    int dmgIndex = 0, hpIndex = 0, crit1Index = 0, crit2Index = 0;
    int points = 0;     // unspent upgrade points ("UpgradePoints")
    int fullPoints = 0; // unspent points after a reset, as counted at start and at each level-up
    int level = 0;      // the player's level as last read

    eng::Ref<eng::Text> damage1Text, health1Text, critChance1Text, critMult1Text;
    eng::Ref<eng::Text> damage2Text, health2Text, critChance2Text, critMult2Text;
    eng::Ref<eng::Text> damageLevelText, healthLevelText, critLevelText, critMultLevelText;
    eng::Ref<eng::Text> pointScore, textReset;

    eng::Ref<GameManager> gm;
    eng::Ref<EnemyManager> em;
    eng::Ref<Player> player;
    eng::Ref<InventorySaver> ivs;
    eng::Ref<CheckForRest> rest; // the rest controller, for a rest after a reset

    void Start() override;

    void IncreaseDamage();
    void IncreaseHp();
    void IncreaseCritChance();
    void IncreaseCritMult();
    // Credits the upgrade points of one level gained.
    void IncreasePoints();
    // The reset button: the reset through the ad gateway (and a rest, when none is under way).
    void AddReset();
    // The reset itself: every spent point back, all tracks to level 0.
    void PointsReset();
    void ShowPoints();
    void SetPoints() {}

    // The four tracks, in the order of the upgrade screen.
    enum class Track { Damage, Hp, CritChance, CritMult };
    // What a track's "+" would do now, checked in the order the rules refuse an upgrade: at its highest
    // level, held at the player's level, or dearer than the unspent points.
    enum class TrackState { Ready, TooDear, Capped, Max };
    TrackState StateOf(Track track) const;
    int CostOf(Track track) const;
    int LevelOf(Track track) const;
    // The player level at which a capped track can be raised again.
    int CapLiftsAt(Track track) const { return LevelOf(track) + 1; }
    // The player's level as stored now, the one every upgrade is checked against.
    int PlayerLevel() const;
    bool Loaded() const { return loaded_; }

  private:
    struct TrackInfo {
        int* index;
        SaveKey key;
        int cost;
        eng::Ref<eng::Text>* current;
        eng::Ref<eng::Text>* next;
        eng::Ref<eng::Text>* levelText;
    };
    TrackInfo Info(Track track);
    // A level gained: the player put its points in the store.
    void PointsArrived();
    int HighestLevel(Track track) const;
    std::string ValueText(Track track, int index) const;
    void ShowTrack(Track track);
    void Upgrade(Track track);
    void Load();
    int ComputeFullPoints() const;
    bool loaded_ = false;
    eng::ScopedListener levelUps_;
};
