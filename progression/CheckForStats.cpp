/*
 * Sums the per-slot equipment entries, stores the sums in InventorySaver and rewrites the stat
 * texts. Awake has to run first: it finds the GameManager whose tables SetStats reads and loads
 * the levels that index them. Start does the first pass; after an entry changes, SetStats must run
 * again.
 */
#include "progression/CheckForStats.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/TableAt.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Find.hpp"

#include <cstdint>
#include <string>

namespace {

BigAmount Sum(const std::array<BigAmount, CheckForStats::kSlots>& entries) {
    BigAmount s;
    for (const BigAmount& e : entries)
        s += e;
    return s;
}

std::string Short(const BigAmount& a) {
    return MoneySystem::ValueToUI(a.ToString());
}

// An equipment part of a line, in the sheet's yellow.
std::string Yellow(const std::string& text) {
    return "<color=#ffff00ff> + " + text + "</color>";
}

// The critical sums are small item bonuses; a sum past the int range is stored at its end.
int ToInt(const BigAmount& a) {
    // Checked before get_si, which keeps only the low bits of a value that does not fit;
    // 3000000000 becomes 2147483647.
    if (a.mpz() > INT32_MAX) return INT32_MAX;
    if (a.mpz() < INT32_MIN) return INT32_MIN;
    return static_cast<int>(a.mpz().get_si());
}

} // namespace

void CheckForStats::Awake() {
    if (eng::GameObject* obj = eng::FindWithTag("GM")) gm_ = obj->GetComponent<GameManager>();
    const InventorySaver& inv = InventorySaver::Store();
    // SetStats does not read these levels again, so one stored later leaves the sheet unchanged
    // until the field is set.
    level = inv.GetInt(CoreKeys::Level, 0);
    dmg = inv.GetInt(CombatKeys::Dmg, 0);
    accur = inv.GetInt(CombatKeys::CritChance, 0);
    critMult = inv.GetInt(CombatKeys::CritMult, 0);
    hp = inv.GetInt(CombatKeys::Hp, 0);
    if (levelText) levelText->text = std::to_string(level);
}

void CheckForStats::Start() {
    SetStats();
}

void CheckForStats::SetStats() {
    InventorySaver& inv = InventorySaver::Store();
    const int r1 = inv.GetInt(CombatKeys::RebithOne, 0);
    const int r3 = inv.GetInt(CombatKeys::RebithThree, 0);
    const int r4 = inv.GetInt(CombatKeys::RebithFour, 0);

    hpArmor = Sum(hpSt);
    dmgArmor = Sum(dmgSt);
    accurArmor = Sum(accurSt);
    critMultArmor = Sum(critMultSt);
    defence = Sum(defenceSt);
    other = 0;

    inv.SetString(CombatKeys::HpArmor, hpArmor.ToString());
    inv.SetString(CombatKeys::DmgArmor, dmgArmor.ToString());
    inv.SetInt(CombatKeys::AccurArmor, ToInt(accurArmor));
    inv.SetInt(CombatKeys::CritMultArmor, ToInt(critMultArmor));
    inv.SetString(CombatKeys::Defence, defence.ToString());

    BigAmount h, d;
    int c = 0, m = 0;
    // Without a GameManager the base values stay 0 and the lines still show the equipment.
    if (gm_) {
        h = ListAt(gm_->hpForLevel, hp);
        d = ListAt(gm_->damageForLevel, dmg);
        c = ListAt(gm_->critChanceForLevel, accur);
        m = ListAt(gm_->critMultForLevel, critMult);
    }
    // Multiplying before dividing by 100 keeps small percentages from being lost in integer
    // division. In the fourth line m and r4 add up first: d 200, m 50 and r4 10 give 200 + 200 *
    // 60 / 100 = 320, and critMultArmor 25 shows 50 in yellow.
    const std::array<std::string, kLines> lines{
        Short(h + h * r3 / 100) + Yellow(Short(hpArmor)),
        Short(d + d * r1 / 100) + Yellow(Short(dmgArmor)),
        std::to_string(c) + "%<color=#ffff00ff> + " + accurArmor.ToString() + "%</color>",
        Short(d + d * (m + r4) / 100) + Yellow(Short(d * critMultArmor / 100)),
        Short(defence),
        Short(other),
        Short((h + hpArmor) + (d + dmgArmor) + (d + d * m / 100 + d * critMultArmor / 100) + defence + other),
    };
    for (std::size_t i = 0; i < kLines; ++i)
        if (statsText[i]) statsText[i]->text = lines[i];
}
