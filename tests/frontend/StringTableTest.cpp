/*
 * Checks the table of captions: lookup by key and language index, numbers put into placeholders,
 * and the rules a caption file must meet. A file is accepted whole or not at all, and the error
 * gives the file and the place inside it. Loading a directory also rejects a key defined twice.
 * The last test applies the same loading to the shipped captions.
 */
#include "frontend/StringTable.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {
// A valid file: each key has four texts in the order Russian, English, Ukrainian, Hindi, and the
// placeholder {0} occurs in all four or in none.
const char* kGood = R"({
  "start": ["Начать", "Start", "Почати", "शुरू करें"],
  "level_required": ["Необходим {0} уровень", "Level {0} required", "Потрібен {0} рівень", "स्तर {0} की आवश्यकता है"],
  "max": ["max", "max", "max", "max"]
})";
}

TEST(StringTable, PicksTextByLanguageIndexAndFormatsNumbers) {
    StringTable t;
    t.AddFile("ui.json", kGood);
    EXPECT_EQ(t.Get("start", 0), "Начать");
    EXPECT_EQ(t.Get("start", 1), "Start");
    EXPECT_EQ(t.Get("start", 2), "Почати");
    EXPECT_EQ(t.Get("start", 3), "शुरू करें");
    EXPECT_EQ(t.Get("start", 7), "Начать"); // outside 0..3: the default language
    // The first argument replaces {0} wherever it stands in the text, so each language can keep
    // its own word order.
    EXPECT_EQ(t.Format("level_required", 1, {"50"}), "Level 50 required");
    EXPECT_EQ(t.Format("level_required", 3, {"150"}), "स्तर 150 की आवश्यकता है");
    // An unknown key comes back as its own text, so a caller who must know whether a caption
    // exists has to ask Has.
    EXPECT_EQ(t.Get("no_such_caption", 1), "no_such_caption");
    EXPECT_FALSE(t.Has("no_such_caption"));
}

TEST(StringTable, RejectsIncompleteCaptionsNamingFileAndKey) {
    struct Case {
        const char* what;
        const char* text;
        const char* field;
    };
    // The expected field is a path into the file. A wrong number of texts points at the key
    // (/pause), one bad text at its index (/pause/2 is the Ukrainian one), and placeholders that
    // differ between languages at the text that stands out (/need/0).
    const std::vector<Case> cases = {
        {"Hindi missing", R"({"ok": ["а","b","в","ग"], "pause": ["Пауза","Pause","Пауза"]})", "/pause"},
        {"empty Ukrainian", R"({"pause": ["Пауза","Pause","","विराम"]})", "/pause/2"},
        {"number instead of text", R"({"pause": ["Пауза","Pause","Пауза",5]})", "/pause/3"},
        {"placeholder dropped", R"({"need": ["Нужно","Need {0}","Треба {0}","{0} चाहिए"]})", "/need/0"},
        {"placeholder renumbered", R"({"need": ["Нужно {1}","Need {0}","Треба {0}","{0} चाहिए"]})",
         "/need/0"},
        {"key not snake_case", R"({"PauseButton": ["а","b","в","ग"]})", "/PauseButton"},
        {"not an object", R"(["а","b","в","ग"])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case, so the size checked at the end belongs to this file alone.
        StringTable t;
        try {
            t.AddFile("battle.json", c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "battle.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
        // The first case also holds a complete caption, "ok", and even that must not be kept.
        EXPECT_EQ(t.size(), 0u) << "a rejected file must add nothing";
    }
}

TEST(StringTable, KeyDefinedInTwoFilesNamesBoth) {
    auto dir = std::filesystem::temp_directory_path() /
               ("tf_strings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.json") << kGood;
    // Repeats just "start", which a.json has already defined; the error is reported for b.json and
    // its message mentions a.json, so both places can be found.
    std::ofstream(dir / "b.json") << R"({"start": ["Старт","Go","Старт","चलो"]})";
    try {
        StringTable::LoadDirectory(dir);
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("b.json"), std::string::npos);
        EXPECT_EQ(e.field(), "/start");
        EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
    }
    // The checks above are EXPECTs, which don't end the test, so the folder is removed even when
    // one of them fails.
    std::filesystem::remove_all(dir);
}

// The shipped captions load, and the fixed texts are the same word in every language.
TEST(StringTable, ShippedCaptionsAreCompleteAndKeepFixedTexts) {
    StringTable t = StringTable::LoadDefault();
    for (const char* key : {"start",
                            "pause",
                            "rest",
                            "tap_to_continue",
                            "death_continue_ad",
                            "death_continue_diamonds",
                            "death_reload",
                            "death_reload_penalty",
                            "upgrade_damage",
                            "upgrade_health",
                            "upgrade_crit_chance",
                            "upgrade_crit_mult",
                            "upgrade_reset_ad",
                            "language_choose",
                            "terms_text",
                            "consent_text",
                            "settings_music",
                            "settings_sound",
                            "achievement_unlocked",
                            "play",
                            "home"})
        EXPECT_TRUE(t.Has(key)) << key;
    for (const char* key : {"max", "abs", "miss"})
        for (int lang = 0; lang < 4; ++lang)
            EXPECT_EQ(t.Get(key, lang), key);
    // The number goes into the middle of the sentence, where the Russian and Ukrainian texts have
    // their {0}.
    EXPECT_EQ(t.Format("level_required", 0, {"100"}), "Необходим 100 уровень");
    EXPECT_EQ(t.Format("level_required", 2, {"100"}), "Потрібен 100 рівень");
}
