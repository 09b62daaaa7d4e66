/*
 * Runs a race between two endings. After the wake-up delay StartDec starts Fuse and opens GetTick
 * to hits; either Fuse runs out and pays, or enough hits set exploding_ and InstEffect hurts the
 * player. The flags exploding_ and paidOut_ keep the endings apart, and both leave through
 * DestroyEnemy, which calls the next enemy.
 */
#include "combat/EnemyUntouch.hpp"

#include "combat/CameraShaker.hpp"
#include "combat/CombatEffects.hpp"
#include "combat/GoldThrow.hpp"
#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"

namespace {

// Yields null when no object has the tag, so the references filled from it are tested before use.
template <class T> T* Tagged(const char* tag) {
    eng::GameObject* obj = eng::FindWithTag(tag);
    return obj ? obj->GetComponent<T>() : nullptr;
}

} // namespace

void EnemyUntouch::Start() {
    enemy_ = GetComponent<Enemy>();
    // Hits reported through the record arrive in GetTick from here on, but are ignored until
    // StartDec sets canGetTik.
    if (enemy_) enemy_->wasDamaged = [this](const BigAmount& amount) { GetTick(amount); };
    player_ = Tagged<Player>("Player");
    em_ = Tagged<EnemyManager>("EM");
    es_ = Tagged<EnemySpawner>("ES");
    ms_ = Tagged<MoneySystem>("MS");
    if (!anim) anim = GetComponent<eng::Animator>();

    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    if (const GameManager* gm = GameManager::instance) {
        // The multipliers are percentages: 100 keeps the table value, and 150 turns 40 into 60.
        damage = ListAt(gm->mobDamageForLevel, level) * damageMult / 100;
        exp = ListAt(gm->mobExpForLevel, level) * expMult / 100;
        gold = ListAt(gm->mobGoldForLevel, level) * goldMult / 100;
    }
    if (bar) bar->fillAmount = 1.0f;
    StartRoutine(WakeUp());
}

eng::Routine EnemyUntouch::WakeUp() {
    co_await eng::Seconds(afterWakeTime);
    StartDec();
}

void EnemyUntouch::StartDec() {
    StartRoutine(Fuse());
    canGetTik = true;
}

void EnemyUntouch::SetTrigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

void EnemyUntouch::GetTick(const BigAmount&) {
    // After the pay-out the enemy is on its way out: a late hit must not blow up an enemy that has
    // already paid, which would hurt the player and bring two enemies instead of one.
    if (!canGetTik || paidOut_) return;
    ++tick;
    // With tickToBoom 3, hits one and two play "damaged" and the third plays "boom". Fuse sees
    // exploding_ on its next pass and ends.
    if (tick < tickToBoom) {
        SetTrigger("damaged");
    } else {
        exploding_ = true;
        SetTrigger("boom");
    }
}

eng::Routine EnemyUntouch::Fuse() {
    time = timeToDie;
    while (time >= 0.0f) {
        // An exploding enemy pays nothing; a paused or resting battle holds the fuse.
        if (exploding_) co_return;
        if (!CombatEffects::gameStops && CombatEffects::canAttack) {
            time -= eng::Time::deltaTime();
            if (bar && timeToDie > 0.0f) bar->fillAmount = time > 0.0f ? time / timeToDie : 0.0f;
        }
        co_await eng::NextFrame();
    }
    // Checked again because a hit can land during the last frame's wait, after time has dropped
    // below zero; the loop then ends without reaching its own check.
    if (exploding_) co_return;

    // Set before any reward, so from here neither GetTick nor InstEffect can start the other
    // ending.
    paidOut_ = true;
    if (enemy_) enemy_->die = true;
    SetTrigger("die");
    const eng::Vec3 anchor = enemy_ ? enemy_->TextAnchorPosition() : gameObject()->position();
    ThrowGold(goldThrowPart, goldThrowText, anchor, em_ ? em_->canvas.get() : nullptr, gold);
    if (player_) {
        player_->IncreaseExp(exp);
        player_->AddMob();
    }
    if (ms_) ms_->IncreaseMoney(gold);
    PlaySfxRandomPitch("Buy");
    co_await eng::NextFrame();
}

void EnemyUntouch::InstEffect() {
    // Further hits can trigger "boom" again, so exploded_ limits the damage to one strike.
    if (exploded_ || paidOut_) return;
    exploded_ = true;
    const eng::Vec3 anchor = enemy_ ? enemy_->TextAnchorPosition() : gameObject()->position();
    if (boomEffect) eng::Instantiate(boomEffect, anchor);
    PlaySfx("Explosion");
    if (auto* shaker = eng::FindObjectOfType<CameraShaker>()) shaker->Shake(0.2f);
    if (player_) player_->DecreaseHp(damage);
    DestroyEnemy();
}

void EnemyUntouch::DestroyEnemy() {
    // Both animation ends may call this; the next enemy comes once.
    if (leaving_) return;
    leaving_ = true;
    if (enemy_) enemy_->die = true;
    // The spawner places the newcomer by its own position, so it does not depend on this object,
    // which goes last.
    if (es_) es_->SpawnNewEnemy();
    StopAllRoutines();
    eng::GameObject::Destroy(gameObject());
}
