#pragma once
// The fuse enemy: an enemy to be left alone. Hits lower no health; they count towards an explosion.
// Its fuse bar runs down, and if it runs out first the enemy dies by itself and pays experience and
// gold like a kill. Hit `tickToBoom` times first, it explodes, hurts the player and makes way for the
// next enemy.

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
#include "platform/media/Animator.hpp"
#include "platform/ui/Image.hpp"

class EnemyUntouch : public eng::Component {
  public:
    // Scene configuration.
    int tickToBoom = 3;
    float timeToDie = 5.0f;
    float afterWakeTime = 0.5f;
    int damageMult = 100, expMult = 100, goldMult = 100;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Image> bar;
    eng::Prefab boomEffect, goldThrowPart, goldThrowText;

    // Working state.
    int tick = 0;
    float time = 0.0f;
    BigAmount damage, exp, gold;
    bool canGetTik = false;

    void Start() override;

    // The record's damage handler: a counted hit (the amount does not matter).
    void GetTick(const BigAmount& amount);
    // Starts the fuse and lets hits count.
    void StartDec();
    // The explosion, at the end of the "boom" animation.
    void InstEffect();
    // Removes the enemy and asks for the next one, at the end of the "die" animation.
    void DestroyEnemy();

    bool exploding() const { return exploding_; }
    bool paidOut() const { return paidOut_; }

  private:
    eng::Routine Fuse();
    eng::Routine WakeUp();
    void SetTrigger(const char* name);

    eng::Ref<Enemy> enemy_;
    eng::Ref<Player> player_;
    eng::Ref<EnemyManager> em_;
    eng::Ref<EnemySpawner> es_;
    eng::Ref<MoneySystem> ms_;
    bool exploding_ = false; // the "boom" is on its way: the fuse stops, no pay-out follows
    bool paidOut_ = false;   // the fuse ran out and paid: hits no longer count
    bool exploded_ = false;
    bool leaving_ = false;
};
