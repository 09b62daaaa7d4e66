#pragma once

#include "combat/DamageNumberSpread.hpp"
#include "combat/Enemy.hpp"
#include "core/BigAmount.hpp"
#include "core/GameManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"

#include <array>

// The tap-damage controller (tag "EM"): counts taps, and a real-time tick of 0.05 s turns any number of
// taps into at most one hit on the current enemy. The normal and critical damage are precomputed.
class EnemyManager : public eng::Component {
  public:
    static constexpr float kTick = 0.05f;
    static constexpr std::array<int, 5> sunStat{0, 5, 10, 15, 20};
    static constexpr std::array<int, 5> angelStat{0, 5, 8, 11, 15};
    static constexpr std::array<int, 5> weakStat{0, 10, 15, 20, 30};
    static constexpr std::array<int, 5> necr{0, 10, 20, 30, 40};
    static constexpr std::array<int, 5> fant{0, 10, 15, 20, 30};

    // Scene references.
    eng::Ref<eng::GameObject> canvas;       // parent of the floating numbers
    eng::Prefab damageText, damageCritText; // each carries a DamageText
    eng::Prefab critEffect;
    DamageNumberSpread numberSpread; // where each number appears around the enemy's text anchor
    eng::Ref<eng::GameObject> necroObj;
    eng::Ref<eng::GameObject> burden;

    eng::Ref<Enemy> enemy;
    eng::Ref<GameManager> gm;

    // Track levels, rebirth bonuses and equipment sums (read from the store).
    int dmgIndex = 0, accurIndex = 0, critIndex = 0;
    int damageMult = 0, reactionMult = 0;
    BigAmount armorDamage;
    int armorAccur = 0, armorCrit = 0;

    // Computed by UpdateDamage.
    BigAmount damage, criticalDamage;
    int accur = 0;

    // Set by potions and buffs while they run.
    int potionCrit = 0, potionDmg = 0, dmgBuff = 0, deathBuff = 0;

    // Spell levels.
    int sun = 0, angel = 0, weakness = 0, necroIndex = 0, fantomIndex = 0;
    bool necro = false;
    bool reload = false; // a phantom repeat is under way
    int countTaps = 0;

    void Start() override;

    void AntiClicker();
    void UpdateDamage();
    void GiveDamage();
    void Necromancy();
    void EndNecromancy();
    void BurdenInst();
    void BurdenDes();

    // Critical chance of a hit, potions and the angel spell included.
    int CriticalChance() const;

  private:
    eng::Routine Tick();
};
