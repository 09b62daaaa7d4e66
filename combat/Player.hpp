#pragma once

#include "combat/CombatEffects.hpp"
#include "combat/DeathScreen.hpp"
#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <vector>

// The player of the battle scene (tag "Player"): level, experience, hit points, strikes taken,
// blocks, revival, healing and the kill/dodge/death counters.
class Player : public eng::Component {
  public:
    static constexpr int kMaxLevel = 1000;
    static constexpr int kUpgradePointsPerLevel = 3;
    // Hit points after a revival, percent of maximum, by level of the revival spell.
    static constexpr std::array<int, 6> rebornStat{0, 30, 40, 50, 70, 100};
    // Chance to block a strike, percent, by level of the shield spell.
    static constexpr std::array<int, 5> shieldStat{0, 5, 10, 15, 20};
    // Extra maximum hit points, percent of the health-track value, by level of the angel spell.
    static constexpr std::array<int, 5> angelStat{0, 5, 10, 15, 20};

    // Scene references.
    eng::Ref<eng::Text> hpText, expText, levelText;
    eng::Ref<eng::Slider> hpImg, expImg;
    eng::Ref<eng::GameObject> newLevel;
    eng::Ref<DeathScreen> ds;
    eng::Ref<eng::GameObject> rebornObj;
    eng::Prefab effectBlock;
    eng::Ref<eng::GameObject> recovery;

    // Raised for every level gained, after its points are in the store.
    eng::Event<> leveledUp;

    // State, read from the store when the player starts.
    int level = 0;
    int hpIndex = 0;
    int skillPoint = 0;
    int rebithHp = 0;
    int rebithHeal = 0;
    BigAmount exp;
    BigAmount hp;
    BigAmount maxHp;
    BigAmount hpArmor;
    BigAmount defence;
    std::vector<BigAmount> expOnLevel, hpOnLevel, passiveHpOnLevel;

    // The combat pause: enemies, helpers and the boss hold while it is set.
    static constexpr bool& gameStops = CombatEffects::gameStops;
    bool reborn = false; // a revival is ready
    int rebornIndex = 0;
    int shieldIndex = 0;
    int angel = 0;
    int mobs = 0, miss = 0, die = 0; // written to the record as they count
    int expBuff = 0;                 // extra experience on every gain, percent

    void Start() override;

    void DecreaseHp(const BigAmount& value);
    void IncreaseHp(const BigAmount& value);
    void IncreaseHpInPercent(int percent);
    void Recover(int perc);
    void IncreaseExp(const BigAmount& value);
    void GetStats();
    void StartGame();
    void AddMob();
    void AddMiss();
    void AddDie();
    void ShowAndSetHp();
    void ShowAndSetExp();

    // Maximum hit points from the balance lists, the track, the angel spell, rebirth and equipment.
    BigAmount ComputeMaxHp() const;

  private:
    void Heal(const BigAmount& heal);

    eng::ScopedListener deathClosed_;
};
