// The stats sheet's sums, keys and lines as the worn items change.

#include "combat/CombatKeys.hpp"
#include "items/ItemsKeys.hpp"
#include "tests/items/CharacterFixture.hpp"

#include <gtest/gtest.h>

namespace {

// Each case seeds inv() first, then builds the screen and runs a frame, and only then reads the
// published keys and the text lines.
class StatsSheetTest : public ::testing::Test, public CharacterFixture {
  protected:
    std::string Line(int i) { return lines[static_cast<std::size_t>(i)]->text; }
};

TEST_F(StatsSheetTest, NothingWornPublishesZeroSums) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetString(CombatKeys::DmgArmor, "999"); // left from an old session: rebuilt, not trusted
    BuildScreen();
    he.Frame();
    EXPECT_EQ(inv().GetString(CombatKeys::HpArmor, ""), "0");
    EXPECT_EQ(inv().GetString(CombatKeys::DmgArmor, ""), "0");
    EXPECT_EQ(inv().GetString(CombatKeys::Defence, ""), "0");
    // The fallback of -1 differs from the expected 0, so a key that was never published fails here
    // instead of passing by default.
    EXPECT_EQ(inv().GetInt(CombatKeys::AccurArmor, -1), 0);
    EXPECT_EQ(inv().GetInt(CombatKeys::CritMultArmor, -1), 0);
    EXPECT_EQ(Line(0), "50<color=#ffff00ff> + 0</color>");
    EXPECT_EQ(Line(2), "10%<color=#ffff00ff> + 0%</color>");
    EXPECT_EQ(Line(5), "0");
}

TEST_F(StatsSheetTest, WornSwordAndRingShowInTheLinesAndKeys) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().AddItem(ids::Sword150, 1, 4);
    inv().AddItem(ids::Ring, 1, 5);
    BuildScreen();
    he.Frame();
    EXPECT_EQ(Line(1), "1,00K<color=#ffff00ff> + 150</color>");
    EXPECT_EQ(Line(2), "10%<color=#ffff00ff> + 5%</color>");
    // The added 200 equals 20 % of the base 1000; 20 % of 1150 would be 230, so the sword's damage
    // does not feed this bonus.
    EXPECT_EQ(Line(3), "1,50K<color=#ffff00ff> + 200</color>");
    EXPECT_EQ(inv().GetString(CombatKeys::DmgArmor, ""), "150");
    EXPECT_EQ(inv().GetInt(CombatKeys::AccurArmor, 0), 5);
    EXPECT_EQ(inv().GetInt(CombatKeys::CritMultArmor, 0), 20);
    // Power: (50 + 0) + (1000 + 150) + (1000 + 500 + 200) + 0 + 0.
    EXPECT_EQ(Line(6), "2,90K");

    // Taking the ring off recomputes at once.
    Equip(5).item = nullptr;
    // No frame runs before the checks below, so the sums have to be rewritten inside this call.
    Equip(5).OnItemChanged();
    EXPECT_EQ(inv().GetInt(CombatKeys::AccurArmor, -1), 0);
    EXPECT_EQ(inv().GetInt(CombatKeys::CritMultArmor, -1), 0);
}

TEST_F(StatsSheetTest, RebirthBonusesRaiseTheBaseWithTruncatedHalves) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CombatKeys::RebithOne, 50);
    // Half of 999 is 499.5, so rounding up would show as 1499; the sum 1498 prints as 1,49K
    // because the display cuts digits too.
    table->damageForLevel.assign(10, BigAmount(999));
    BuildScreen();
    he.Frame();
    EXPECT_EQ(Line(1), "1,49K<color=#ffff00ff> + 0</color>"); // 999 + 499
    EXPECT_EQ(cfs->dmgArmor, BigAmount(0));
}

} // namespace
