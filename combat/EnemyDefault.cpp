/*
 * Runs an ordinary enemy from its start to its removal. Start reads the level tables and saved
 * skills, works out the enemy's figures, hooks Damaged into the Enemy record and launches
 * StrikeLoop. From then on hits and strikes share `hp` and the record's `stopScr` flag, which
 * shuts out damage during a strike and after death. The hit that empties `hp` starts DeathRoutine,
 * which pays the rewards, asks for the next enemy and removes this one.
 */
#include "combat/EnemyDefault.hpp"

#include "combat/CameraShaker.hpp"
#include "combat/CheckForRest.hpp"
#include "combat/CombatEffects.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/GoldThrow.hpp"
#include "combat/OreViewColor.hpp"
#include "combat/Player.hpp"
#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Find.hpp"
#include "platform/media/Animator.hpp"
#include "platform/services/Random.hpp"

namespace {

// A table value scaled by a percentage, untouched at 100.
BigAmount Scaled(const BigAmount& base, int mult) {
    // Multiplies before dividing to keep small values: 50 at 150 percent gives 7500 / 100 = 75,
    // while dividing first would give 0.
    return mult == 100 ? base : base * mult / 100;
}

// Gives nullptr both when no object has the tag and when the object lacks the component, so
// callers test the result once.
template <class T> T* Tagged(const char* tag) {
    eng::GameObject* obj = eng::FindWithTag(tag);
    return obj ? obj->GetComponent<T>() : nullptr;
}

} // namespace

void EnemyDefault::Start() {
    record_ = GetComponent<Enemy>();
    if (record_) record_->wasDamaged = [this](const BigAmount& dmg) { Damaged(dmg); };
    ms_ = Tagged<MoneySystem>("MS");
    player_ = Tagged<Player>("Player");
    es_ = Tagged<EnemySpawner>("ES");
    em_ = Tagged<EnemyManager>("EM");
    gm_ = GameManager::instance;

    InventorySaver& inv = InventorySaver::Store();
    const int map = inv.GetInt(CombatKeys::Map, 0);
    bloodLust = inv.GetInt(CombatKeys::BloodLust, 0);
    blindness = inv.GetInt(CombatKeys::Blindness, 0);
    burden = inv.GetInt(CombatKeys::Spell2, 0);
    heal = inv.GetInt(CombatKeys::Spell3, 0);
    level = inv.GetInt(CoreKeys::Level, 0);
    missRebith = inv.GetInt(CombatKeys::RebithSeven, 0);
    day = inv.GetInt(CombatKeys::Day, 0);
    if (es_)
        if (const EnemyOnLevel* entry = es_->MapEntry(map)) oreId = entry->oreId;

    const BigAmount baseHp = gm_ ? ListAt(gm_->mobHealthForLevel, level) : BigAmount(0);
    const BigAmount baseDamage = gm_ ? ListAt(gm_->mobDamageForLevel, level) : BigAmount(0);
    const BigAmount baseExp = gm_ ? ListAt(gm_->mobExpForLevel, level) : BigAmount(0);
    const BigAmount baseGold = gm_ ? ListAt(gm_->mobGoldForLevel, level) : BigAmount(0);

    // The day bonus is taken from the plain table value, not the scaled one: base 1000, hpMult 150
    // and day 2 give 1500 + 200 * 2 = 1900.
    maxHp = Scaled(baseHp, hpMult) + (baseHp * 20 / 100) * day;
    // Spends `burd`, which the death of an epic enemy raises again. The stat is a percentage cut:
    // 1900 at 10 percent leaves 1710.
    if (burden > 0 && burd) {
        burd = false;
        if (em_) em_->BurdenInst();
        maxHp = maxHp - maxHp * StatAt(burdenStat, burden) / 100;
    }
    hp = maxHp;
    damage = Scaled(baseDamage, damageMult) + (baseDamage * 15 / 100) * day;
    exp = Scaled(baseExp, expMult);
    gold = Scaled(baseGold, goldMult) + (baseGold * 5 / 100) * day;
    // Taken after the burden cut, so half means half of the health the enemy really starts with.
    weakHp = hp / 2;

    // Started only once `hp` is set, because the loop ends as soon as it finds health at 0.
    StartRoutine(StrikeLoop());
    if (hpBar) {
        hpBar->gameObject()->SetActive(true);
        hpBar->fillAmount = 1.0f;
    }
}

void EnemyDefault::SetTrigger(const char* name) {
    if (auto* anim = GetComponent<eng::Animator>()) anim->SetTrigger(name);
}

void EnemyDefault::Damaged(const BigAmount& dmg) {
    Enemy& rec = *record_;
    // Uses the health before this hit: the flag rises on the first hit after health fell below half.
    if (!rec.halfHp && weakHp > hp) rec.halfHp = true;
    if (rec.stopScr) return;
    PlaySfxRandomPitch("EnemyDmg");
    // Reported before `hp` changes and capped at what was left: a hit of 50 on 30 health reports
    // 30.
    rec.Took(hp > dmg ? dmg : hp);
    if (hp > dmg) {
        hp = hp - dmg;
    } else {
        // Exactly 0, since StrikeLoop recognises a dying enemy by that value. A hit equal to the
        // remaining health also lands here.
        hp = BigAmount(0);
        StartRoutine(DeathRoutine());
    }
    SetTrigger("damaged");
    if (hpBar) hpBar->fillAmount = BigAmount::Fraction(hp, maxHp);
}

eng::Routine EnemyDefault::DeathRoutine() {
    Enemy& rec = *record_;
    // Stays set until the object is destroyed, so hits during the closing wait are dropped and the
    // rewards are paid once.
    rec.stopScr = true;
    rec.die = true;
    const eng::Vec3 anchor = rec.TextAnchorPosition();
    eng::GameObject* canvas = em_ ? em_->canvas.get() : nullptr;

    ThrowGold(goldThrowPart, goldThrowText, anchor, canvas, gold);
    SetTrigger("die");

    if (ms_) ms_->IncreaseMoney(gold);
    if (player_) player_->IncreaseExp(exp);

    if (epic) {
        burd = true;
        if (heal > 0 && player_) player_->Recover(StatAt(healStat, heal));
        if (em_ && em_->necroIndex > 0) em_->Necromancy();
    }
    if (em_ && em_->burden && em_->burden->activeSelf()) em_->BurdenDes();

    eng::Random& rng = eng::Random::Default();
    if (bloodLust > 0 && rng.Range(0, 101) <= StatAt(bloodStat, bloodLust) && player_)
        player_->IncreaseHpInPercent(10);

    if (rng.Range(0, 101) <= kOreDropMax) {
        InventorySaver& inv = InventorySaver::Store();
        // A negative place means the inventory has none for this ore, so the item goes to the
        // cache instead of being lost.
        const int place = inv.HasPlace(oreId);
        if (place >= 0)
            inv.AddItem(oreId, 1, place);
        else
            inv.AddToCache(oreId, 1);
        if (orePrefub) {
            eng::GameObject* icon = eng::Instantiate(orePrefub, canvas);
            icon->SetPosition(anchor);
            icon->transform.localScale = {1.0f, 1.0f, 1.0f};
            if (auto* view = icon->GetComponentInChildren<OreViewColor>(true)) view->item = oreId;
        }
    }
    PlaySfx("EnemyDie");
    PlaySfxRandomPitch("Buy");

    // The rewards are already paid; only the replacement and the removal wait, which leaves the
    // "die" animation time to show.
    co_await eng::Seconds(0.2f);

    ++CheckForRest::mobsCount;
    if (es_) es_->SpawnNewEnemy();
    if (player_) player_->AddMob();
    eng::GameObject::Destroy(gameObject());
}

bool EnemyDefault::BattleHeld() {
    return CombatEffects::gameStops || !CombatEffects::canAttack;
}

bool EnemyDefault::StrikeForbidden() const {
    const Enemy& rec = *record_;
    // StrikeLoop asks this before the wind-up but only BattleHeld after it, so apathy or a death
    // mark that arrives during the wind-up does not stop that strike.
    return rec.apathy || rec.dethMark || rec.stopAttack || BattleHeld();
}

int EnemyDefault::MissChance() const {
    // The three sources add up as percentage points. With a total of 30, a roll of 30 misses and
    // 31 lands.
    return StatAt(blindStat, blindness) + CombatEffects::poitionMiss + missRebith;
}

eng::Routine EnemyDefault::StrikeLoop() {
    eng::Random& rng = eng::Random::Default();
    while (hp != 0) {
        co_await eng::Until([] { return !Player::gameStops; });
        co_await eng::Seconds(rng.Range(timeToAtackMin, timeToAtackMax));
        // A dying enemy does not strike during its last moments: the strike would clear stopScr while the
        // death routine still waits, and the next hit would then kill it again and pay its rewards twice.
        if (hp == 0) break;
        // Goes back for a fresh random pause, so an enemy released from a spell does not strike at
        // once.
        if (StrikeForbidden()) continue;

        // Shuts out damage for the whole strike. The paths below that leave the strike must lower
        // it again, or the enemy could no longer be hurt.
        record_->stopScr = true;
        SetTrigger("atack");
        co_await eng::Seconds(animAtackTime);
        // A rest, pause or conversation that began during the wind-up calls the strike off: landing it
        // would hit (and could kill) a player who is already behind the rest curtain.
        if (BattleHeld()) {
            record_->stopScr = false;
            continue;
        }

        const int r = rng.Range(1, 101);
        const bool lands = r > MissChance();
        // An exploding enemy shows its effect even when the strike misses; other enemies show
        // theirs only when it lands.
        if (atackEffect && suicideAtack) {
            eng::Instantiate(atackEffect, gameObject()->position());
            PlaySfx("Explosion");
        } else if (atackEffect && lands) {
            eng::Instantiate(atackEffect, gameObject());
        }
        if (lands) {
            if (player_) player_->DecreaseHp(damage);
            if (auto* shaker = eng::FindObjectOfType<CameraShaker>()) shaker->Shake(0.2f);
        } else if (player_) {
            player_->AddMiss();
        }
        record_->stopScr = false;
    }
}

// Removes the enemy without gold, experience or ore and without counting it as a kill, yet still
// asks for the next one.
void EnemyDefault::Destr() {
    if (record_) record_->die = true;
    if (es_) es_->SpawnNewEnemy();
    eng::GameObject::Destroy(gameObject());
}
