/*
 * Turns taps into hits on the object tagged "Enemy". Start loads levels and bonuses from the
 * store, precomputes both damage values and starts Tick, which spends the taps counted by
 * AntiClicker on one GiveDamage per interval. After a change of dmgBuff, deathBuff or a stored
 * track level, UpdateDamage must run again; potionCrit, potionDmg and necro are read afresh at
 * each hit.
 */
#include "combat/EnemyManager.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/DamageText.hpp"
#include "combat/TableAt.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Find.hpp"
#include "platform/services/Random.hpp"

void EnemyManager::Start() {
    eng::GameObject* gmObj = eng::FindWithTag("GM");
    gm = gmObj ? gmObj->GetComponent<GameManager>() : GameManager::instance;

    InventorySaver& inv = InventorySaver::Store();
    damageMult = inv.GetInt(CombatKeys::RebithOne, 0);
    reactionMult = inv.GetInt(CombatKeys::RebithFour, 0);
    armorDamage = BigAmount::Parse(inv.GetString(CombatKeys::DmgArmor, "0"));
    armorAccur = inv.GetInt(CombatKeys::AccurArmor, 0);
    armorCrit = inv.GetInt(CombatKeys::CritMultArmor, 0);
    sun = inv.GetInt(CombatKeys::Spell1, 0);
    angel = inv.GetInt(CombatKeys::Spell6, 0);
    weakness = inv.GetInt(CombatKeys::Weakness, 0);
    necroIndex = inv.GetInt(CombatKeys::Necromancy, 0);
    fantomIndex = inv.GetInt(CombatKeys::Beyond, 0);

    // Needs gm and the bonuses loaded above, so it comes after them; it rereads only the three
    // track levels itself.
    UpdateDamage();
    countTaps = 0;
    StartRoutine(Tick());
}

eng::Routine EnemyManager::Tick() {
    co_await eng::NextFrame();
    for (;;) {
        co_await eng::RealSeconds(kTick);
        // One tap or nine within an interval give the same single hit, which caps the rate however
        // fast the player taps.
        if (countTaps > 0) {
            GiveDamage();
            countTaps = 0;
        }
    }
}

void EnemyManager::AntiClicker() {
    ++countTaps;
}

// With base 200, armorDamage 50, damageMult 10 and sun level 2 (10%), the result is 250 + 20 + 20
// = 290.
void EnemyManager::UpdateDamage() {
    InventorySaver& inv = InventorySaver::Store();
    dmgIndex = inv.GetInt(CombatKeys::Dmg, 0);
    const BigAmount base = gm ? ListAt(gm->damageForLevel, dmgIndex) : BigAmount(0);

    // The percentages scale the table value, not the running total.
    damage = armorDamage + base;
    damage = damage + base * damageMult / 100;
    if (sun > 0) damage = damage + base * StatAt(sunStat, sun) / 100;
    if (angel > 0) damage = damage + base * StatAt(angelStat, angel) / 100;
    if (dmgBuff > 0) damage = damage + base * dmgBuff / 100;
    // Unlike the bonuses, this cut applies to the running total: 500 with deathBuff 20 becomes
    // 400.
    if (deathBuff > 0) damage = damage - (damage / 100) * deathBuff;

    accurIndex = inv.GetInt(CombatKeys::CritChance, 0);
    accur = armorAccur + (gm ? ListAt(gm->critChanceForLevel, accurIndex) : 0);

    critIndex = inv.GetInt(CombatKeys::CritMult, 0);
    const int p = armorCrit + (gm ? ListAt(gm->critMultForLevel, critIndex) : 0) + reactionMult;
    criticalDamage = damage + damage * p / 100;
    // The angel bonus is already in damage and applies again here: damage 200 with p = 50 gives
    // 300, and angel level 4 (15%) makes it 345.
    criticalDamage = criticalDamage + criticalDamage * StatAt(angelStat, angel) / 100;
}

// Integer arithmetic: accur 20 and potionCrit 10 give 30, and angel level 2 adds 30 * 8 / 100 = 2,
// so 32.
int EnemyManager::CriticalChance() const {
    const int c = accur + potionCrit;
    return c + c * StatAt(angelStat, angel) / 100;
}

void EnemyManager::GiveDamage() {
    if (!enemy) {
        eng::GameObject* obj = eng::FindWithTag("Enemy");
        enemy = obj ? obj->GetComponent<Enemy>() : nullptr;
        if (!enemy) return;
    }
    eng::Random& rng = eng::Random::Default();
    Enemy& target = *enemy;
    const eng::Vec3 anchor = target.TextAnchorPosition();

    // The draw is 0 to 100, so a chance of 30 succeeds on 0 to 29, and a chance of 0 never does.
    const bool critical = rng.Range(0, 101) < CriticalChance();
    BigAmount hit = critical ? criticalDamage : damage;
    if (critical && critEffect) {
        eng::GameObject* fx = eng::Instantiate(critEffect, anchor);
        fx->transform.rotationZ = static_cast<float>(rng.Range(0, 360));
    }
    // The situational bonuses always come from the normal damage, also on a critical hit.
    if (necro) hit = hit + damage * StatAt(necr, necroIndex) / 100;
    if (weakness > 0 && target.halfHp) hit = hit + damage * StatAt(weakStat, weakness) / 100;
    if (potionDmg != 0) hit = hit + damage * potionDmg / 100;

    const eng::Prefab& numberPrefab = critical ? damageCritText : damageText;
    if (numberPrefab) {
        eng::GameObject* number = eng::Instantiate(numberPrefab, canvas.get());
        number->transform.localScale = {1.0f, 1.0f, 1.0f};
        const eng::GameObject* anchorObj =
            target.spawnTextTransfrom ? target.spawnTextTransfrom.get() : target.gameObject();
        numberSpread.Place(number, *anchorObj);
        if (auto* dt = number->GetComponentInChildren<DamageText>(true))
            dt->text = target.stopScr ? "miss" : MoneySystem::ValueToUI(hit.ToString());
    }
    target.Damaged(hit);

    // The level check matters because the comparison below includes equality: level 0 would
    // otherwise still repeat on a draw of 0. Level 1 repeats on draws 0 to 10.
    if (fantomIndex > 0) {
        const int s = rng.Range(0, 101);
        if (s <= StatAt(fant, fantomIndex) && !reload) {
            reload = true;
            GiveDamage(); // the repeat clears reload itself, so it never repeats again
            return;
        }
    }
    reload = false;
}

// Only raises a flag for ten seconds; GiveDamage adds the bonus itself, so the precomputed damage
// stays untouched.
void EnemyManager::Necromancy() {
    if (necroIndex <= 0) return;
    necro = true;
    if (necroObj) necroObj->SetActive(true);
    Invoke([this] { EndNecromancy(); }, 10.0f);
}

void EnemyManager::EndNecromancy() {
    necro = false;
    if (necroObj) necroObj->SetActive(false);
}

void EnemyManager::BurdenInst() {
    if (burden) burden->SetActive(true);
}

void EnemyManager::BurdenDes() {
    if (burden) burden->SetActive(false);
}
