#pragma once
// The boss: one large plant fought in its own scene. It carries the common enemy record, so taps, spells,
// potions and helpers hit it as any enemy, with hit points 1500 times an ordinary enemy's of the player's
// level. It fights in a fixed cycle: open to hits, then spores while untouchable, then asleep taking
// double damage, then waking and healing while untouchable; the pauses shrink as its health drops.
// Its spores, its single strike and its heal come from events of its animations.

#include "combat/Enemy.hpp"
#include "combat/Player.hpp"
#include "core/BigAmount.hpp"
#include "core/GameManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Image.hpp"

class BossPlantera : public eng::Component {
  public:
    static constexpr int kHpMultiplier = 1500;
    static constexpr float kSporeSeconds = 4.4f; // untouchable while the spores fly
    static constexpr float kWakeSeconds = 7.4f;  // untouchable while it wakes and heals
    static constexpr int kSporeHits = 10;        // spore hits, one a second

    enum class Phase { Waiting, Open, Spores, Asleep, Waking, Dead };

    // Scene configuration.
    eng::Ref<eng::Image> hpBar;
    eng::Prefab atack1part2; // the spore cloud
    eng::Prefab atack2part1; // the single strike
    eng::Prefab healPart;
    eng::Ref<eng::GameObject> win; // the victory panel

    // Raised when the boss dies: the scene hides the combat interface.
    eng::Event<> died;

    bool fullDamage = false; // asleep: every hit counts double
    bool halfHp = false;
    BigAmount hp, maxHp, damage, weakHp;
    int level = 0;
    float s = 1.0f; // hp / maxHp, drives the pauses

    void Start() override;

    // Begins the fight (bound to the scene's start control).
    void StartAtack();
    // The record's damage handler.
    void Damaged(const BigAmount& dmg);
    // Animation events: the spores, the single strike, the heal.
    void InstPartAtack1();
    void InstPartAtack2();
    void IncreaseHp();
    void ShowHp();

    // Length of the open phase and of the sleep at health fraction `s`.
    static float OpenSeconds(float s);
    static float SleepSeconds(float s);

    Phase phase() const noexcept { return phase_; }
    bool started() const noexcept { return phase_ != Phase::Waiting; }

  private:
    eng::Routine AttackCycle();
    eng::Routine SporeDamage();
    eng::Routine DeathRoutine();
    void SetTrigger(const char* name);
    void SetSleep(bool value);
    void StrikePlayer();

    eng::Ref<Enemy> enemy_;
    eng::Ref<Player> pl_;
    eng::Ref<GameManager> gm_;
    eng::Ref<eng::Animator> anim_;
    Phase phase_ = Phase::Waiting;
};
