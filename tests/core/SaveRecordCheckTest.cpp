// The load check: what the game cannot use is mended and named, what the game itself stores stays.
#include "core/SaveRecordCheck.hpp"
#include "core/SaveCodec.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each row runs through one loop: spoil damages a fresh record, Problems and Repair are called on
// it, and mended judges the result. In rows whose mentions is null, mended checks that the unusual
// value survived, and the loop also compares the whole record with its state before the repair.
struct Case {
    const char* name;
    std::function<void(SaveData&)> spoil;
    std::function<bool(const SaveData&)> mended; // true when the record is as it should be after the repair
    // Matched as a substring of the one change message, so a row can pin the key and the old value
    // without fixing the full wording.
    const char* mentions;                        // in the message; nullptr: nothing is to change
};

// A missing key reads as INT_MIN, which no row expects, so a repair that dropped the key instead
// of limiting its value fails the comparison rather than dereferencing null.
int Int(const SaveData& s, const char* key) {
    const int* v = s.keyInt.TryGetValue(key);
    return v ? *v : INT_MIN;
}

std::vector<int> Repeat(int count, int value) {
    // Parentheses pick the count-and-value constructor; braces would pick the initializer-list one
    // instead.
    return std::vector<int>(static_cast<std::size_t>(count), value);
}

TEST(SaveRecordCheckTest, MendsWhatTheGameCannotUseAndKeepsWhatItStores) {
    // Both helpers return closures that copy key and v, because a row runs long after the helper
    // has returned. Copying the key pointer is enough while the keys are string literals.
    const auto setInt = [](const char* key, int v) { return [=](SaveData& s) { s.keyInt.Set(key, v); }; };
    const auto intIs = [](const char* key, int v) {
        return [=](const SaveData& s) { return Int(s, key) == v; };
    };
    // Rows with a message spoil one thing each, because the loop expects exactly one problem and
    // one change. Limits are inclusive: a Level of 5000 comes down to 1000, while a stored 1000 in
    // a later row stays.
    const Case cases[] = {
        {"level past the table", setInt("Level", 5000), intIs("Level", 1000), "keyInt[\"Level\"]: 5000"},
        {"negative level", setInt("Level", -5), intIs("Level", 0), "keyInt[\"Level\"]: -5"},
        {"damage track at the int limit", setInt("Dmg", INT_MAX), intIs("Dmg", 1000), "keyInt[\"Dmg\"]"},
        {"negative damage track", setInt("Dmg", -3), intIs("Dmg", 0), "keyInt[\"Dmg\"]: -3"},
        {"crit track past its table", setInt("CritChance", 31), intIs("CritChance", 29), "CritChance"},
        {"upgrade points near 2^31", setInt("UpgradePoints", INT_MAX - 10),
         intIs("UpgradePoints", SaveRecordCheck::kCounterLimit), "UpgradePoints"},
        {"negative hit points", [](SaveData& s) { s.keyString.Set("Health", std::string("-5")); },
         [](const SaveData& s) { return **s.keyString.TryGetValue("Health") == "0"; },
         "keyString[\"Health\"]: -5"},
        {"no places", [](SaveData& s) { s.savedItems = eng::DotNetList<int>(); },
         [](const SaveData& s) { return s.savedItems.ToVector() == Repeat(17, 0); }, "holds 0 places"},
        {"3 places", [](SaveData& s) { s.savedItems = eng::DotNetList<int>(Repeat(3, 81)); },
         [](const SaveData& s) { return s.savedItems.Count() == 17 && s.savedItems[2] == 81; },
         "resized to 17"},
        {"19 places keep their items",
         [](SaveData& s) { s.savedItems = eng::DotNetList<int>(Repeat(19, 82)); },
         [](const SaveData& s) {
             // Nineteen places grow to 22 instead of being cut to 17, so index 18 keeps item 82
             // and the added index 19 starts at 0.
             return s.savedItems.Count() == 22 && s.savedItems[18] == 82 && s.savedItems[19] == 0;
         },
         "resized to 22"},
        {"2 counts",
         [](SaveData& s) {
             // A short list is extended to 180 and keeps its beginning, so index 1 still holds 5;
             // the row with 100000 counts is cut to the same length.
             s.savedCount = eng::DotNetList<int>({4, 5});
         },
         [](const SaveData& s) { return s.savedCount.Count() == 180 && s.savedCount[1] == 5; },
         "holds 2 counts"},
        {"100000 counts", [](SaveData& s) { s.savedCount = eng::DotNetList<int>(Repeat(100000, 1)); },
         [](const SaveData& s) { return s.savedCount.ToVector() == Repeat(180, 1); }, "holds 100000 counts"},
        {"place id 9999", [](SaveData& s) { s.savedItems.Set(9, 9999); },
         [](const SaveData& s) { return s.savedItems[9] == 0; }, "savedItems[9]: 9999"},
        {"place id -3", [](SaveData& s) { s.savedItems.Set(8, -3); },
         [](const SaveData& s) { return s.savedItems[8] == 0; }, "savedItems[8]: -3"},
        {"place id 180", [](SaveData& s) { s.savedItems.Set(7, 180); },
         [](const SaveData& s) { return s.savedItems[7] == 0; }, "savedItems[7]: 180"},
        {"negative count", [](SaveData& s) { s.savedCount.Set(81, -4); },
         [](const SaveData& s) { return s.savedCount[81] == 0; }, "savedCount[81]: -4"},
        {"unknown ids in the overflow cache",
         [](SaveData& s) {
             // The unknown id sits between two known ones, so the message must name index 1 and
             // the repair must keep 81 and 82 in order.
             for (int id : {81, 180, 82})
                 s.cachedItems->Enqueue(id);
         },
         [](const SaveData& s) {
             return s.cachedItems->ToVector() == std::vector<int>{81, 82};
         },
         "cachedItems[1]: 180"},
        {"a HashSize the reference reader cannot allocate",
         [](SaveData& s) {
             // One entry under a HashSize of INT_MAX: the repair has to bring the size down and
             // still find Level at 3.
             s.keyInt = eng::DotNetDictionary<int>::FromState(INT_MAX, 1, {{"Level", 3}});
         },
         [](const SaveData& s) { return s.keyInt.HashSize() < 10000 && Int(s, "Level") == 3; },
         "keyInt: HashSize"},
        // Stored by the game itself: legal as they are.
        {"spell points a purchase took below zero", setInt("SkillPoint", -2), intIs("SkillPoint", -2),
         nullptr},
        {"potion key of -1", setInt("Poition1", -1), intIs("Poition1", -1), nullptr},
        {"cave time of -1", [](SaveData& s) { s.keyFloat.Set("CaveTime", -1.0f); },
         [](const SaveData& s) { return *s.keyFloat.TryGetValue("CaveTime") == -1.0f; }, nullptr},
        {"negative play-time seconds", [](SaveData& s) { s.keyFloat.Set("TimeCountDown", -12.5f); },
         [](const SaveData& s) { return *s.keyFloat.TryGetValue("TimeCountDown") == -12.5f; }, nullptr},
        {"last level and tracks",
         [](SaveData& s) {
             // The highest accepted Level and Dmg must not count as damage. The row's own check
             // reads CritMult alone; the comparison with spoilt covers the other two.
             s.keyInt.Set("Level", 1000);
             s.keyInt.Set("Dmg", 1000);
             s.keyInt.Set("CritMult", 29);
         },
         intIs("CritMult", 29), nullptr},
        {"living player", [](SaveData& s) { s.keyString.Set("Health", std::string("24")); },
         [](const SaveData& s) { return **s.keyString.TryGetValue("Health") == "24"; }, nullptr},
    };
    for (const Case& c : cases) {
        SaveData save = SaveData::New();
        c.spoil(save);
        // Copied after the damage and used twice: to show that Problems only reports, and that
        // Repair leaves legal records as they were.
        const SaveData spoilt = save;
        EXPECT_EQ(SaveRecordCheck::Problems(save).size(), c.mentions ? 1u : 0u) << c.name;
        EXPECT_EQ(save, spoilt) << c.name << ": Problems changed the record";

        const std::vector<std::string> changes = SaveRecordCheck::Repair(save);
        EXPECT_TRUE(c.mended(save)) << c.name;
        if (c.mentions) {
            // Fatal because the next line reads changes[0]. A failure here ends the whole test, so
            // the rows after it do not run.
            ASSERT_EQ(changes.size(), 1u) << c.name;
            EXPECT_NE(changes[0].find(c.mentions), std::string::npos) << c.name << ": " << changes[0];
        } else {
            EXPECT_TRUE(changes.empty()) << c.name << ": " << (changes.empty() ? "" : changes[0]);
            // An empty change list alone would miss an edit that Repair made without naming it.
            EXPECT_EQ(save, spoilt) << c.name;
        }
        // Mended once is mended: stored and read back, nothing is left to mend.
        auto again = DecodeSave(EncodeSave(save));
        // Stops the test before value() is taken from a failed decode.
        ASSERT_TRUE(again) << c.name << ": " << again.error();
        EXPECT_TRUE(SaveRecordCheck::Problems(again.value()).empty()) << c.name;
    }
}

} // namespace
