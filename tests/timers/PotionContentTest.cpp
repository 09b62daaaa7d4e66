// The potion buttons' table: the shipped file, and bad files refused naming their line and field.

#include "timers/PotionContent.hpp"

#include "core/ContentFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The table has a fixed order of buttons, so a kind that is valid elsewhere is still refused in
// the wrong slot.
TEST(PotionContentTest, ShippedButtonsLoadAndBadOnesNameTheirLineAndField) {
    const PotionContent shipped =
        PotionContent::Load(std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "potions.json");
    ASSERT_EQ(shipped.slots.size(), PotionContent::kSlots);
    EXPECT_EQ(shipped.slots[1].kind, PoitionUse::Kind::Dmg);
    EXPECT_EQ(shipped.slots[1].key, "DpsB");
    EXPECT_EQ(shipped.offerReloadTime, 300.0f);

    // One valid row for each slot, in slot order. A case replaces a single row, so the reported
    // error can come only from that row.
    const std::string good[] = {R"({"kind": "health", "item": 101, "key": "HpB", "reloadTime": 30})",
                                R"({"kind": "damage", "item": 102, "key": "DpsB", "reloadTime": 65})",
                                R"({"kind": "critical", "item": 104, "key": "CritB", "reloadTime": 65})",
                                R"({"kind": "dodge", "item": 103, "key": "MissB", "reloadTime": 65})"};
    struct Case {
        std::size_t slot; // which button is replaced
        const char* with;
        const char* field;
    };
    // Slots count from zero. "DpsB" in slot 2 repeats the key of slot 1, "Crit B" has a blank in
    // its key, and a field the table does not know, such as "epic", is refused rather than
    // ignored.
    const Case cases[] = {
        {1, R"({"kind": "fire", "item": 102, "key": "DpsB", "reloadTime": 65})", "/slots/1/kind"},
        {1, R"({"kind": "health", "item": 102, "key": "DpsB", "reloadTime": 65})", "/slots/1/kind"},
        {2, R"({"kind": "critical", "item": 104, "key": "DpsB", "reloadTime": 65})", "/slots/2/key"},
        {2, R"({"kind": "critical", "item": 104, "key": "Crit B", "reloadTime": 65})", "/slots/2/key"},
        {3, R"({"kind": "dodge", "item": 180, "key": "MissB", "reloadTime": 65})", "/slots/3/item"},
        {3, R"({"kind": "dodge", "item": 103, "key": "MissB", "reloadTime": 2})", "/slots/3/reloadTime"},
        {1, R"({"kind": "damage", "item": 102, "key": "DpsB", "reloadTime": 65, "epic": true})",
         "/slots/1/epic"},
    };
    for (const Case& c : cases) {
        std::string text = "{\n  \"slots\": [\n";
        for (std::size_t i = 0; i < 4; ++i)
            text += "    " + (i == c.slot ? std::string(c.with) : good[i]) + (i < 3 ? ",\n" : "\n");
        text += "  ],\n  \"offer\": {\"key\": \"PotionAdTime\", \"reloadTime\": 300}\n}\n";
        try {
            (void)PotionContent::Parse("potions.json", text);
            ADD_FAILURE() << c.with << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.line(), c.slot + 3) << e.what(); // the line of the replaced button
        }
    }
    // An empty list of buttons is an error too, not a table without potions.
    EXPECT_THROW((void)PotionContent::Parse("potions.json", R"({"slots": [], "offer": {}})"), ContentError);
}

} // namespace
