/*
 * Runs a boss fight on top of an Enemy component. Start reads the level's health and damage and
 * hooks Damaged into the enemy; StartAtack then launches AttackCycle, which loops through open,
 * spores, asleep and waking until a killing hit stops it. Changes of health end in ShowHp, which
 * updates the fraction s that sets the length of the open and sleep phases, so a weaker boss
 * cycles faster. Once the phase is Dead, hits, heals and new attacks are ignored.
 */
#include "combat/BossPlantera.hpp"

#include "combat/CameraShaker.hpp"
#include "combat/CombatEffects.hpp"
#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"

#include <algorithm>

namespace {

constexpr float kDeathShakeSeconds = 3.0f;
constexpr float kDeathShakeMagnitude = 0.7f;
// The win screen opens 0.3 seconds after the shake ends.
constexpr float kWinAfterSeconds = 3.3f;

bool Stopped() {
    return CombatEffects::gameStops;
}

} // namespace

void BossPlantera::Start() {
    enemy_ = GetComponent<Enemy>();
    if (eng::GameObject* p = eng::FindWithTag("Player")) pl_ = p->GetComponent<Player>();
    gm_ = GameManager::instance;
    anim_ = GetComponent<eng::Animator>();
    level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    if (gm_) {
        maxHp = ListAt(gm_->mobHealthForLevel, level) * kHpMultiplier;
        damage = ListAt(gm_->mobDamageForLevel, level);
    }
    hp = maxHp;
    weakHp = maxHp / 2;
    if (enemy_) enemy_->wasDamaged = [this](const BigAmount& dmg) { Damaged(dmg); };
    ShowHp();
}

// Full health gives 10 seconds, half gives 5, and below 0.375 it is a flat 3.
float BossPlantera::OpenSeconds(float s) {
    return s * 8.0f < 3.0f ? 3.0f : s * 10.0f;
}

// Never under 4 seconds: at 0.3 the product is 3, so 4 is used.
float BossPlantera::SleepSeconds(float s) {
    return std::max(s * 10.0f, 4.0f);
}

void BossPlantera::ShowHp() {
    // The fraction of two amounts of any size, not a cast of each to a float.
    s = BigAmount::Fraction(hp, maxHp);
    if (hpBar) hpBar->fillAmount = s;
}

void BossPlantera::SetTrigger(const char* name) {
    if (anim_) anim_->SetTrigger(name);
}

void BossPlantera::SetSleep(bool value) {
    if (anim_) anim_->SetBool("sleep", value);
}

void BossPlantera::StartAtack() {
    if (phase_ != Phase::Waiting) return; // one cycle per fight
    StartRoutine(AttackCycle());
    PlaySfx("Roar");
}

eng::Routine BossPlantera::AttackCycle() {
    Enemy& rec = *enemy_;
    while (true) {
        rec.stopScr = false;
        phase_ = Phase::Open;
        co_await eng::Until([] { return !Stopped(); });
        // s is read as the phase begins, so damage taken during it shortens only later phases.
        co_await eng::Seconds(OpenSeconds(s));

        phase_ = Phase::Spores;
        rec.stopScr = true;
        SetTrigger("atack1");
        SetSleep(true);
        PlaySfx("Spore");
        co_await eng::Seconds(kSporeSeconds);

        phase_ = Phase::Asleep;
        rec.stopScr = false;
        fullDamage = true;
        co_await eng::Until([] { return !Stopped(); });
        co_await eng::Seconds(SleepSeconds(s));

        phase_ = Phase::Waking;
        rec.stopScr = true;
        fullDamage = false;
        SetSleep(false);
        PlaySfx("HealFall");
        co_await eng::Seconds(kWakeSeconds);
    }
}

void BossPlantera::StrikePlayer() {
    // A dead or paused player takes no further hits: each would count another death.
    if (pl_ && !Stopped()) pl_->DecreaseHp(damage);
}

void BossPlantera::InstPartAtack1() {
    if (phase_ == Phase::Dead) return;
    // The cloud spreads over the field from its middle; it is drawn lying flat on the screen already.
    if (atack1part2) eng::Instantiate(atack1part2, eng::Vec3{0.0f, 0.0f, 0.0f});
    StartRoutine(SporeDamage());
}

eng::Routine BossPlantera::SporeDamage() {
    for (int i = 0; i < kSporeHits; ++i) {
        // A hit that falls in a pause is skipped by StrikePlayer but still counts towards
        // kSporeHits.
        co_await eng::Seconds(1.0f);
        StrikePlayer();
    }
}

void BossPlantera::InstPartAtack2() {
    if (phase_ == Phase::Dead) return;
    if (atack2part1) eng::Instantiate(atack2part1, eng::Vec3{0.0f, 0.0f, 0.0f});
    StrikePlayer();
}

void BossPlantera::IncreaseHp() {
    if (phase_ == Phase::Dead) return;
    if (healPart) eng::Instantiate(healPart, eng::Vec3{0.0f, 0.0f, 0.0f});
    // At 950 of 1000 the sum is 1050, so it is cut to 1000. halfHp stays set even if healing goes
    // past half.
    hp = std::min(hp + maxHp / 10, maxHp);
    ShowHp();
    PlaySfx("HealUse");
}

void BossPlantera::Damaged(const BigAmount& dmg) {
    if (phase_ == Phase::Dead) return;
    Enemy& rec = *enemy_;
    // Uses the health before this hit, as ordinary enemies do.
    if (!halfHp && weakHp > hp) {
        // With a maximum of 1000, a hit from 600 to 400 sets nothing; the next one does.
        halfHp = true;
        rec.halfHp = true;
    }
    const BigAmount taken = fullDamage ? dmg * 2 : dmg;
    PlaySfxRandomPitch("EnemyDmg");
    // Reports only the health really lost: 40 dealt to 30 left counts as 30.
    rec.Took(hp > taken ? taken : hp);
    if (hp > taken) {
        hp = hp - taken;
    } else {
        hp = BigAmount(0);
        // Comes before DeathRoutine starts, or that would be stopped too; it ends the attack cycle
        // and any spore hits to come.
        StopAllRoutines();
        phase_ = Phase::Dead;
        fullDamage = false;
        StartRoutine(DeathRoutine());
        rec.stopScr = true;
    }
    SetTrigger("damaged");
    ShowHp();
}

eng::Routine BossPlantera::DeathRoutine() {
    if (enemy_) enemy_->die = true;
    SetTrigger("die");
    died.Invoke();
    if (auto* shaker = eng::FindObjectOfType<CameraShaker>())
        shaker->FixedShake(kDeathShakeSeconds, kDeathShakeMagnitude);
    co_await eng::Seconds(kWinAfterSeconds);
    if (win) win->SetActive(true);
}
