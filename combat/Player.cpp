/*
 * Keeps the player's progress in step with the store and the screen. Start loads it; afterwards
 * strikes enter through DecreaseHp, healing through Heal and experience through IncreaseExp. Each
 * change of hit points ends in ShowAndSetHp, which recomputes the maximum, caps, redraws and
 * saves. Death sets the shared pause and opens the death screen, whose closing refills the hit
 * points.
 */
#include "combat/Player.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "core/SaturatedInt.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/services/Random.hpp"

#include <string>

namespace {

void SetAchieve(int id) {
    ReachAchievement(id);
}

// Unlocks the achievement that belongs to the n-th event (n counted from 1), if any.
template <std::size_t N> void AchieveAt(int nth, const std::array<std::pair<int, int>, N>& table) {
    // Compares for equality, so a counter must rise by one at a time; a larger step could jump
    // over a threshold.
    for (const auto& [count, id] : table)
        if (nth == count) SetAchieve(id);
}

} // namespace

void Player::Start() {
    // Battle stays paused until StartGame.
    gameStops = true;
    // Registered before the stored health is examined below, so a death screen opened during
    // loading also refills on closing.
    if (ds) deathClosed_ = ds->closed.Listen([this] { IncreaseHpInPercent(100); });

    eng::GameObject* gmObj = eng::FindWithTag("GM");
    GameManager* gm = gmObj ? gmObj->GetComponent<GameManager>() : GameManager::instance;
    if (gm) {
        expOnLevel = gm->expForLevel;
        hpOnLevel = gm->hpForLevel;
        passiveHpOnLevel = gm->playerPassiveHpForLevel;
    }

    InventorySaver& inv = InventorySaver::Store();
    mobs = inv.GetInt(CombatKeys::AchieveMob, 0);
    miss = inv.GetInt(CombatKeys::AchieveMiss, 0);
    die = inv.GetInt(CombatKeys::AchieveDie, 0);
    skillPoint = inv.GetInt(CoreKeys::SkillPoint, 0);
    rebornIndex = inv.GetInt(CombatKeys::Skill6, 0);
    shieldIndex = inv.GetInt(CombatKeys::Spell4, 0);
    angel = inv.GetInt(CombatKeys::Spell6, 0);
    hpIndex = inv.GetInt(CombatKeys::Hp, 0);
    level = inv.GetInt(CoreKeys::Level, 0);
    exp = BigAmount::Parse(inv.GetString(CombatKeys::Experience, "0"));
    rebithHeal = inv.GetInt(CombatKeys::RebithTwo, 0);
    rebithHp = inv.GetInt(CombatKeys::RebithThree, 0);
    hpArmor = BigAmount::Parse(inv.GetString(CombatKeys::HpArmor, "0"));
    defence = BigAmount::Parse(inv.GetString(CombatKeys::Defence, "0"));

    maxHp = ComputeMaxHp();
    // The key's presence tells a new player, who starts full, from one whose stored health is 0.
    if (inv.HasKey(CombatKeys::Health)) {
        hp = BigAmount::Parse(inv.GetString(CombatKeys::Health, "0"));
        // A player who quit while dead comes back dead.
        if (hp == 0 && ds) ds->OnDeath();
    } else {
        hp = maxHp;
    }
    ShowAndSetExp();
    ShowAndSetHp();
}

// With a passive value of 100, track 200, angel level 2 (10%), rebithHp 10 and hpArmor 50: 300 +
// 20 = 320, then 352, then 402. Equipment comes last, so no percentage raises it.
BigAmount Player::ComputeMaxHp() const {
    const BigAmount& track = ListAt(hpOnLevel, hpIndex);
    BigAmount max = ListAt(passiveHpOnLevel, level) + track;
    max = max + track * StatAt(angelStat, angel) / 100;
    max = max + max * rebithHp / 100;
    return max + hpArmor;
}

void Player::ShowAndSetHp() {
    maxHp = ComputeMaxHp();
    // The maximum can fall between calls, so the current value is cut to it before it is shown and
    // saved.
    if (hp > maxHp) hp = maxHp;
    if (hpImg) hpImg->SetValue(BigAmount::Fraction(hp, maxHp));
    if (hpText)
        hpText->text = MoneySystem::ValueToUI(hp.ToString()) + "/" + MoneySystem::ValueToUI(maxHp.ToString());
    InventorySaver::Store().SetString(CombatKeys::Health, hp.ToString());
}

void Player::ShowAndSetExp() {
    // The top level has no next requirement to look up, so the bar is simply full.
    if (level >= kMaxLevel) {
        if (expImg) expImg->SetValue(1.0f);
        if (levelText) levelText->text = "1000";
        if (expText) expText->text = MoneySystem::ValueToUI(exp.ToString()) + "/infinity";
        return;
    }
    const BigAmount& need = ListAt(expOnLevel, level);
    if (expImg) expImg->SetValue(BigAmount::Fraction(exp, need));
    if (expText)
        expText->text =
            MoneySystem::ValueToUI(exp.ToString()) + "/" + MoneySystem::ValueToUI(need.ToString());
    if (levelText) levelText->text = std::to_string(level);
    InventorySaver::Store().SetString(CombatKeys::Experience, exp.ToString());
}

void Player::DecreaseHp(const BigAmount& value) {
    const int r = eng::Random::Default().Range(0, 101);
    // At shield level 2 draws 0 to 9 block; a blocked strike changes and saves nothing.
    if (r < StatAt(shieldStat, shieldIndex)) {
        if (effectBlock) eng::Instantiate(effectBlock, gameObject()->position());
        PlaySfx("ShieldBlock");
        return;
    }
    // A strike equal to the remaining hit points is lethal: 50 against 50 goes on to the revival
    // or death branch.
    if (hp > value) {
        hp = hp - value;
    } else if (reborn) {
        // The revival replaces the hit points and drops the rest of the strike: a maximum of 400
        // at level 2 (40%) gives 160. Clearing reborn makes it work once.
        hp = maxHp * StatAt(rebornStat, rebornIndex) / 100;
        PlaySfx("Reborn");
        reborn = false;
        if (rebornObj) rebornObj->SetActive(false);
    } else {
        hp = BigAmount(0);
        AddDie();
        if (ds) ds->OnDeath();
        gameStops = true;
    }
    PlaySfx("PlayerDmg");
    ShowAndSetHp();
}

void Player::Heal(const BigAmount& heal) {
    if (hp + heal >= maxHp)
        hp = maxHp;
    else
        hp = hp + heal;
    ShowAndSetHp();
}

// The rebirth bonus applies only here: 200 with rebithHeal 15 heals 230. Healing by percentage
// skips it.
void Player::IncreaseHp(const BigAmount& value) {
    Heal(value + value * rebithHeal / 100);
}

void Player::IncreaseHpInPercent(int percent) {
    Heal(maxHp * percent / 100);
}

void Player::Recover(int perc) {
    if (recovery) recovery->SetActive(true);
    IncreaseHpInPercent(perc);
    // The callback holds its own reference rather than this component, and tests it again because
    // the object may be gone two seconds later.
    eng::Ref<eng::GameObject> shown = recovery;
    Invoke(
        [shown] {
            if (shown) shown->SetActive(false);
        },
        2.0f);
}

void Player::IncreaseExp(const BigAmount& value) {
    exp = exp + value;
    // The buff scales the gain, not the total: a gain of 40 with expBuff 50 adds 60.
    if (expBuff > 0) exp = exp + value * expBuff / 100;
    InventorySaver& inv = InventorySaver::Store();
    // One gain can pass several levels: if levels 3 and 4 need 100 and 150, 300 experience at
    // level 3 leads to level 5 with 50 left. The level limit is tested first, so no requirement is
    // looked up beyond it.
    while (level < kMaxLevel && exp >= ListAt(expOnLevel, level)) {
        exp = exp - ListAt(expOnLevel, level);
        ++level;
        // Reads the stored total for each level, so points spent elsewhere in the meantime are not
        // brought back.
        inv.SetInt(CoreKeys::SkillPoint, AddSaturated(inv.GetInt(CoreKeys::SkillPoint, 0), 1));
        switch (level) {
        case 10:
            SetAchieve(0);
            break;
        case 100:
            SetAchieve(1);
            break;
        case 500:
            SetAchieve(2);
            break;
        case 1000:
            SetAchieve(3);
            break;
        default:
            break;
        }
        // The store holds the points; the upgrade screen, when the scene has one, shows them.
        inv.SetInt(CombatKeys::UpgradePoints,
                   AddSaturated(inv.GetInt(CombatKeys::UpgradePoints, 0), kUpgradePointsPerLevel));
        // Saved before leveledUp is raised, so a listener reading the store finds the new level.
        inv.SetInt(CoreKeys::Level, level);
        if (newLevel) newLevel->SetActive(true);
        leveledUp.Invoke();
        StoreAutoSave::Request();
    }
    ShowAndSetExp();
}

// Takes over a new health-track level from the store; ShowAndSetHp then works out the new maximum
// without healing.
void Player::GetStats() {
    hpIndex = InventorySaver::Store().GetInt(CombatKeys::Hp, 0);
    ShowAndSetHp();
}

void Player::StartGame() {
    gameStops = false;
}

void Player::AddMob() {
    // Pairs are the count and the achievement id. The counter is raised before the lookup, so the
    // tenth kill unlocks 12.
    static constexpr std::array<std::pair<int, int>, 6> table{
        {{10, 12}, {100, 13}, {500, 14}, {1000, 15}, {5000, 16}, {10000, 17}}};
    AchieveAt(++mobs, table);
    InventorySaver::Store().SetInt(CombatKeys::AchieveMob, mobs);
}

void Player::AddMiss() {
    static constexpr std::array<std::pair<int, int>, 5> table{
        {{1, 24}, {10, 25}, {100, 26}, {500, 27}, {1000, 28}}};
    AchieveAt(++miss, table);
    InventorySaver::Store().SetInt(CombatKeys::AchieveMiss, miss);
}

// Reached from DecreaseHp only when no revival was ready. Loading a player who is already dead
// opens the screen directly, so that death is not counted twice.
void Player::AddDie() {
    static constexpr std::array<std::pair<int, int>, 4> table{{{1, 29}, {10, 30}, {50, 31}, {100, 32}}};
    AchieveAt(++die, table);
    InventorySaver::Store().SetInt(CombatKeys::AchieveDie, die);
}
