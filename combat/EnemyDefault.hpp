#pragma once

#include "combat/Enemy.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/Player.hpp"
#include "core/BigAmount.hpp"
#include "core/GameManager.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Image.hpp"

#include <array>

// An ordinary enemy: health, strike damage, experience and gold from the balance table for the
// player's level (raised at night), a strike loop on a random timer, and the rewards of a kill.
class EnemyDefault : public eng::Component {
  public:
    static constexpr std::array<int, 5> bloodStat{0, 5, 7, 10, 15};
    static constexpr std::array<int, 5> blindStat{0, 5, 10, 15, 20};
    static constexpr std::array<int, 5> burdenStat{0, 25, 30, 35, 40};
    static constexpr std::array<int, 5> healStat{0, 5, 10, 15, 20};
    static constexpr int kOreDropMax = 7; // draws 0..7 of 0..100 drop ore

    // Scene configuration.
    float timeToAtackMin = 3.0f, timeToAtackMax = 4.0f;
    int hpMult = 100, damageMult = 100, expMult = 100, goldMult = 100;
    bool epic = false;
    float animAtackTime = 0.4f;
    bool suicideAtack = false;
    eng::Prefab atackEffect, goldThrowPart, goldThrowText, orePrefub;
    eng::Ref<eng::Image> hpBar;

    // Computed when the enemy starts.
    BigAmount hp, maxHp, damage, exp, gold, weakHp;
    int level = 0, day = 0, oreId = 0;
    int bloodLust = 0, blindness = 0, burden = 0, heal = 0, missRebith = 0;

    // An epic enemy has died: the next enemy starts burdened.
    static inline bool burd = false;

    void Start() override;

    void Damaged(const BigAmount& dmg);
    // Removes the enemy without rewards.
    void Destr();

    // The miss chance of a strike, in percent.
    int MissChance() const;

  private:
    eng::Routine StrikeLoop();
    eng::Routine DeathRoutine();
    bool StrikeForbidden() const;
    // The combat pause or a tutorial conversation holds every strike.
    static bool BattleHeld();
    void SetTrigger(const char* name);

    eng::Ref<Enemy> record_;
    eng::Ref<MoneySystem> ms_;
    eng::Ref<Player> player_;
    eng::Ref<EnemySpawner> es_;
    eng::Ref<EnemyManager> em_;
    eng::Ref<GameManager> gm_;
};
