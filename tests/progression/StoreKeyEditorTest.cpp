// The developer panel's entries: what each write does to the record, the "Level" rule, and what is
// refused without writing anything.

#include "progression/StoreKeyEditor.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/headless/HeadlessEngine.hpp"

#include <gtest/gtest.h>

namespace {

// A store holding known values, and helpers that type into an entry as the panel's user would.
// Tests change the field through Type and then call the entry's own write method.
class StoreKeyEditorTest : public ::testing::Test {
  protected:
    StoreKeyEditorTest() {
        // The store comes first, because inv() dereferences the shared InventorySaver pointer.
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
        // The starting values are all different from what a "Level" write leaves, so both a
        // missing reset and an unwanted one show up.
        for (SaveKey track : {CombatKeys::Dmg, CombatKeys::Hp, CombatKeys::CritChance, CombatKeys::CritMult})
            inv().SetInt(track, 9);
        inv().SetInt(CombatKeys::UpgradePoints, 5);
        inv().SetInt(CoreKeys::Level, 12);
    }
    InventorySaver& inv() { return *InventorySaver::inv; }

    // An entry on its field; `intEntry` configures it as one that edits an int.
    StoreKeyEditor* Entry(const char* name, bool intEntry) {
        eng::GameObject* go = eng::GameObject::Create(std::string("Entry") + name);
        auto* text = go->AddComponent<eng::Text>();
        return go->AddComponentWith<StoreKeyEditor>([&](StoreKeyEditor& e) {
            e.keyName = name;
            // The entry's kind is set by key at creation: 1 edits an int, 0 a string.
            e.key = intEntry ? 1 : 0;
            e.field = text;
        });
    }
    // Changing the text is not enough; GetValue is the step that makes the entry take it in,
    // before SetKey or SetkeyString writes.
    static void Type(StoreKeyEditor* e, const std::string& text) {
        e->field->text = text;
        e->GetValue();
    }
    // The default of -1 tells a track that is missing from one stored as 0.
    int Track(SaveKey key) { return inv().GetInt(key, -1); }

    // Members are built before the constructor's body runs, so the engine is there when the body
    // creates its first object.
    eng::HeadlessEngine he;
};

TEST_F(StoreKeyEditorTest, LevelClearsTheTracksAndGivesThreePointsALevel) {
    StoreKeyEditor* level = Entry("Level", true);
    Type(level, "40");
    EXPECT_TRUE(level->SetKey());
    EXPECT_EQ(inv().GetInt(CoreKeys::Level, 0), 40);
    // 40 levels at 3 points each. The 120 replaces the 5 points held before and is not added to
    // them.
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, 0), 120);
    for (SaveKey track : {CombatKeys::Dmg, CombatKeys::Hp, CombatKeys::CritChance, CombatKeys::CritMult})
        EXPECT_EQ(Track(track), 0) << track.str();

    // Another int key is written on its own.
    StoreKeyEditor* points = Entry("SkillPoint", true);
    Type(points, "7");
    EXPECT_TRUE(points->SetKey());
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 7);
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, 0), 120);
}

TEST_F(StoreKeyEditorTest, AnIntEntryStaysOneAfterAZeroIsTyped) {
    StoreKeyEditor* level = Entry("Level", true);
    Type(level, "0");
    Type(level, "40"); // a zero typed first must not make the entry forget it parses
    EXPECT_TRUE(level->SetKey());
    EXPECT_EQ(inv().GetInt(CoreKeys::Level, 0), 40);
    Type(level, "0");
    EXPECT_TRUE(level->SetKey()) << "level 0 is a level";
    EXPECT_EQ(inv().GetInt(CoreKeys::Level, -1), 0);
}

TEST_F(StoreKeyEditorTest, WhatIsNoUsableValueIsRefusedAndWritesNothing) {
    using O = StoreKeyEditor::Outcome;
    struct Case {
        const char* typed;
        O outcome;
    };
    // 99999999999 does not fit an int, so it counts as no number, while 1001 parses and is refused
    // for its size. A leading space is refused too, not skipped.
    const Case cases[] = {
        {"", O::NotANumber},   {"4x", O::NotANumber},   {"99999999999", O::NotANumber},
        {"-3", O::OutOfRange}, {"1001", O::OutOfRange}, {" 40", O::NotANumber},
    };
    for (const Case& c : cases) {
        // The entry is new each time but the store is shared, so a write by one refused case would
        // also fail the cases after it.
        StoreKeyEditor* level = Entry("Level", true);
        Type(level, c.typed);
        EXPECT_FALSE(level->SetKey()) << c.typed;
        EXPECT_EQ(level->lastOutcome(), c.outcome) << c.typed;
        EXPECT_EQ(inv().GetInt(CoreKeys::Level, 0), 12) << c.typed;
        EXPECT_EQ(Track(CombatKeys::Dmg), 9) << c.typed;
        EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, 0), 5) << c.typed;
    }
    StoreKeyEditor* max = Entry("Level", true);
    // Together with the refused 1001 above, this fixes the upper end of the range at exactly 1000.
    Type(max, "1000");
    EXPECT_TRUE(max->SetKey()) << "the balance table's last level";
}

TEST_F(StoreKeyEditorTest, AStringEntryWritesItsTextUnlessEmpty) {
    StoreKeyEditor* gold = Entry("Money", false);
    EXPECT_FALSE(gold->editsInt());
    Type(gold, "");
    EXPECT_FALSE(gold->SetkeyString());
    EXPECT_FALSE(inv().HasKey(CoreKeys::Money));
    // Thirty digits fit no built-in integer, so the amount must go through as text without being
    // parsed.
    Type(gold, "123456789012345678901234567890");
    EXPECT_TRUE(gold->SetkeyString());
    EXPECT_EQ(inv().GetString(CoreKeys::Money, ""), "123456789012345678901234567890");
    EXPECT_EQ(inv().GetInt(CoreKeys::Money, -1), -1) << "a string entry writes no int";
}

} // namespace
