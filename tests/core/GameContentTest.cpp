/*
 * Builds small valid clip, enemy and map documents in memory, passes them through
 * GameContent::Parse and checks the links it makes between them. The rejection tests start from a
 * valid document, change something and expect a ContentError that names the place of the fault.
 * Other tests load the shipped data and check its balance rules, its strike timing and its
 * achievement list. The pointers in the rejection tests depend on positions in the fixture's
 * arrays, so new entries belong at the end.
 */
#include "core/GameContent.hpp"
#include "platform/media/Animator.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using nlohmann::json;

namespace {

// The position decides the language: the rejection cases treat index 2 as Ukrainian and index 3 as
// Hindi, so the order must stay as it is.
json Names(const std::string& en) {
    return json::array({"ру " + en, en, "ук " + en, "हि " + en});
}

// The strike clip follows from hit: with 0.3 the "hit" event and the last key fall at 0.3 and the
// clip is 0.6 long. The spellings "atack" and "PlaySoud" are the names that triggers and event
// handlers are matched by, so correcting them in one place would break the match.
json ClipSet(float hit, float dieLength = 0.2f) {
    return json::array({
        {{"name", "idle"}, {"loop", true}, {"length", 1.5}},
        {{"name", "atack"},
         {"trigger", "atack"},
         {"length", hit + 0.3},
         {"events", json::array({{{"time", 0.05}, {"function", "PlaySoud"}, {"string", "Swing"}},
                                 {{"time", hit}, {"function", "hit"}}})},
         {"keys", json::array({{{"time", 0}}, {{"time", hit}, {"y", 40}, {"scale", 1.1}}})}},
        {{"name", "damaged"}, {"trigger", "damaged"}, {"length", 0.25}},
        {{"name", "die"}, {"trigger", "die"}, {"length", dieLength}},
    });
}

json Enemy(const std::string& id, const std::string& kind, const std::string& icon) {
    return {{"id", id},        {"name", Names(id)},     {"icon", icon},          {"tint", "#a0b0c0"},
            {"kind", kind},    {"hpMult", 100},         {"damageMult", 90},      {"expMult", 100},
            {"goldMult", 100}, {"timeToAtackMin", 3.0}, {"timeToAtackMax", 4.5}, {"animation", "bite"}};
}

// oreId and needLevelToOpen are computed from the id because the loader checks them: map 1 gets
// ore 82 and level 10, and map 0 gets level 0, since a locked first map is refused.
json Map(int id, const json& enemies, const json& epics) {
    return {{"id", id},
            {"mapName", "Map " + std::to_string(id)},
            {"name", Names("Map")},
            {"oreId", 81 + id},
            {"needLevelToOpen", id * 10},
            {"backgroundDay", {{"top", "#88ccff"}, {"bottom", "#ddeeff"}}},
            {"backgroundNight", {{"top", "#101030"}, {"bottom", "#303060"}}},
            {"dayLightC", "#ffffff"},
            {"daySkyC", "#88ccff"},
            {"nightLightC", "#8080c0"},
            {"nightSkyC", "#101030cc"},
            {"enemies", enemies},
            {"epicEnemies", epics}};
}

// Two maps, five enemies, one clip set: the smallest content that exercises every cross-reference.
struct Fixture {
    json clips = {{"sets", {{"bite", ClipSet(0.3f)}}}};
    // Rejection cases address these by index: rat 0, bat 1, wolf 2, dragon 3, ghost 4.
    json enemies = {{"enemies", json::array({Enemy("rat", "ordinary", "rat"), Enemy("bat", "ordinary", "bat"),
                                             Enemy("wolf", "ordinary", "wolf-head"),
                                             Enemy("dragon", "epic", "dragon-head"),
                                             Enemy("ghost", "passive", "ghost")})}};
    // Between them the two maps and the passive list use all five enemies; one left out would be
    // refused at its id.
    json maps = {
        {"maps", json::array({Map(0, {"rat", "bat"}, {"dragon"}), Map(1, {"bat", "wolf"}, {"dragon"})})},
        {"passiveEnemies", {"ghost"}}};

    // Takes a snapshot of the JSON as text, so changes to the fixture must come before the call.
    // iconDir stays unset, which leaves the presence of the icons unchecked.
    ContentSources Sources() const {
        ContentSources s;
        s.clipsFile = "clips.json";
        s.clipsText = clips.dump();
        s.enemiesFile = "enemies.json";
        s.enemiesText = enemies.dump();
        s.mapsFile = "maps.json";
        s.mapsText = maps.dump();
        return s;
    }
};

} // namespace

TEST(GameContent, LoadsFixtureAndLinksEnemiesToTheirClips) {
    Fixture f;
    f.enemies["enemies"][3]["hpMult"] = 450;
    GameContent c = GameContent::Parse(f.Sources());
    ASSERT_EQ(c.maps().size(), 2u);
    EXPECT_EQ(c.maps()[1].oreId, 82);
    EXPECT_EQ(c.maps()[1].enemies, (std::vector<std::string>{"bat", "wolf"}));
    // The fourth pair of hex digits is alpha: cc is 204, and 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(c.maps()[0].nightSkyC.a, 0xcc / 255.0f);

    const EnemyDef* dragon = c.FindEnemy("dragon");
    ASSERT_NE(dragon, nullptr);
    EXPECT_TRUE(dragon->epic);
    EXPECT_EQ(dragon->hpMult, 450);
    EXPECT_FLOAT_EQ(dragon->animAtackTime, 0.3f); // taken from the strike clip's "hit" event
    EXPECT_EQ(dragon->name[3], "हि dragon");
    EXPECT_FALSE(c.FindEnemy("rat")->epic);

    // A copy keeps its own clip links, valid after the original is gone.
    GameContent copy = [&] {
        GameContent tmp = GameContent::Parse(f.Sources());
        // tmp dies when the lambda returns, so a copied pointer into its clip sets would dangle by
        // the time rat is looked up.
        return GameContent(tmp);
    }();
    const EnemyDef* rat = copy.FindEnemy("rat");
    ASSERT_NE(rat->clips, nullptr);
    // Compares addresses, not contents: the link must lead to the set this copy owns.
    EXPECT_EQ(rat->clips, copy.FindClipSet("bite"));
    EXPECT_EQ(rat->clips->Find("atack")->keys.size(), 2u);

    // A damaged "Map" value falls back to the first map instead of reading past the table.
    EXPECT_EQ(c.Map(7).id, 0);
    EXPECT_EQ(c.Map(-1).id, 0);
}

// The controller built for a clip set plays the strike on "atack", fires its hit at the enemy's
// wind-up time, returns to idle, and stays dead after "die".
TEST(GameContent, ClipSetAnimatorStrikesOnTimeAndStaysDead) {
    GameContent c = GameContent::LoadDefault();
    const EnemyDef* e = c.FindEnemy("ogre_brute");
    ASSERT_NE(e, nullptr);
    eng::Animator anim(e->clips->controller);
    float clock = 0, hitAt = -1;
    std::string sound;
    // clock moves before Tick, so hitAt is the end of the step in which the event fired; -1 would
    // mean it did not fire.
    anim.AddEventHandler("hit", [&] { hitAt = clock; });
    anim.AddEventHandler("PlaySoud", [&](const eng::AnimationEvent& ev) { sound = ev.stringParameter; });
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) {
            clock += 0.01f;
            anim.Tick(0.01f);
        }
    };
    run(0.1f);
    EXPECT_TRUE(anim.IsInState("idle"));
    // Restarted right before the trigger, so hitAt measures from the start of the strike.
    clock = 0;
    anim.SetTrigger("atack");
    run(e->clips->Find("atack")->length + 0.1f);
    // Two steps of 0.01 plus a little rounding are allowed between the wind-up time and the step
    // that reports the hit.
    EXPECT_NEAR(hitAt, e->animAtackTime, 0.021f);
    EXPECT_EQ(sound, "Swing");
    EXPECT_TRUE(anim.IsInState("idle"));

    anim.SetTrigger("damaged");
    run(0.05f);
    EXPECT_TRUE(anim.IsInState("damaged"));
    anim.SetTrigger("die");
    run(0.05f);
    anim.SetTrigger("atack");
    run(1.0f);
    EXPECT_TRUE(anim.IsInState("die"));
}

// One change to a valid fixture and the error it must cause. pointer and field can differ: setting
// suicideAtack is reported at the absent atackEffect, and emptying the strike's events at the
// whole set.
struct BadCase {
    const char* what;
    const char* file;    // which fixture file to change
    const char* pointer; // JSON pointer of the changed field
    json value;          // new value; null erases the field
    const char* field;   // field the error must name
};

TEST(GameContent, RejectsBrokenContentNamingFileAndField) {
    // Several cases break a relation between values: a longest pause of 1.0 lies below the
    // shortest of 3.0, an event at 2.0 lies past the strike clip's end at 0.6, and a shortest
    // pause of 0.5 is refused although the hit comes at 0.3.
    const std::vector<BadCase> cases = {
        {"enemy name without Hindi", "enemies", "/enemies/0/name", json::array({"a", "b", "c"}),
         "/enemies/0/name"},
        {"empty Ukrainian map name", "maps", "/maps/1/name/2", "", "/maps/1/name/2"},
        {"missing map name", "maps", "/maps/0/name", nullptr, "/maps/0/name"},
        {"map 1 dropping copper", "maps", "/maps/1/oreId", 81, "/maps/1/oreId"},
        {"map without epic enemy", "maps", "/maps/0/epicEnemies", json::array(), "/maps/0/epicEnemies"},
        {"one ordinary enemy only", "maps", "/maps/1/enemies", {"wolf"}, "/maps/1/enemies"},
        {"epic listed as ordinary", "maps", "/maps/0/enemies/1", "dragon", "/maps/0/enemies/1"},
        {"unknown enemy on a map", "maps", "/maps/1/epicEnemies/0", "dargon", "/maps/1/epicEnemies/0"},
        {"passive list with an ordinary enemy", "maps", "/passiveEnemies/0", "rat", "/passiveEnemies/0"},
        {"first map locked", "maps", "/maps/0/needLevelToOpen", 5, "/maps/0/needLevelToOpen"},
        {"map ids out of order", "maps", "/maps/1/id", 0, "/maps/1/id"},
        {"bad colour", "maps", "/maps/0/backgroundNight/top", "#12345", "/maps/0/backgroundNight/top"},
        {"pause bounds swapped", "enemies", "/enemies/1/timeToAtackMax", 1.0, "/enemies/1/timeToAtackMax"},
        {"pause too short for the wind-up", "enemies", "/enemies/1/timeToAtackMin", 0.5,
         "/enemies/1/timeToAtackMin"},
        {"multiplier as text", "enemies", "/enemies/2/goldMult", "100", "/enemies/2/goldMult"},
        {"zero health multiplier", "enemies", "/enemies/2/hpMult", 0, "/enemies/2/hpMult"},
        {"unknown kind", "enemies", "/enemies/4/kind", "boss", "/enemies/4/kind"},
        {"duplicate id", "enemies", "/enemies/1/id", "rat", "/enemies/1/id"},
        {"unknown clip set", "enemies", "/enemies/0/animation", "claw", "/enemies/0/animation"},
        {"exploding without effect", "enemies", "/enemies/0/suicideAtack", true, "/enemies/0/atackEffect"},
        {"strike without hit moment", "clips", "/sets/bite/1/events", json::array(), "/sets/bite"},
        {"die clip outlives the enemy", "clips", "/sets/bite/3/length", 0.5, "/sets/bite/3/length"},
        {"event after the clip ends", "clips", "/sets/bite/1/events/0/time", 2.0,
         "/sets/bite/1/events/0/time"},
        {"idle that does not loop", "clips", "/sets/bite/0/loop", false, "/sets/bite/0/loop"},
    };
    for (const auto& bc : cases) {
        SCOPED_TRACE(bc.what);
        // A fresh fixture per case keeps one change from causing or hiding the error of the next.
        Fixture f;
        // Names other than "maps" and "enemies" select the clips document; a mistyped one makes
        // its case fail instead of passing unnoticed.
        json& doc = std::string(bc.file) == "maps"      ? f.maps
                    : std::string(bc.file) == "enemies" ? f.enemies
                                                        : f.clips;
        // Assignment through the pointer also creates an absent member, as suicideAtack needs.
        // Erasing goes through the parent with a text key, so a null value works for object
        // members, not for array elements.
        json::json_pointer ptr(bc.pointer);
        if (bc.value.is_null())
            doc[ptr.parent_pointer()].erase(ptr.back());
        else
            doc[ptr] = bc.value;
        try {
            GameContent::Parse(f.Sources());
            ADD_FAILURE() << "loaded without error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), std::string(bc.file) + ".json") << e.what();
            EXPECT_EQ(e.field(), bc.field) << e.what();
        }
    }
}

TEST(GameContent, RejectsEnemyOnNoMapAndIconNotInTheSet) {
    Fixture f;
    // Appended after the five fixture enemies, so the error must name index 5.
    f.enemies["enemies"].push_back(Enemy("lost", "ordinary", "rat"));
    try {
        GameContent::Parse(f.Sources());
        ADD_FAILURE() << "an enemy no map uses was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "/enemies/5/id");
    }

    Fixture g;
    g.enemies["enemies"][2]["icon"] = "wolf-face";
    ContentSources s = g.Sources();
    EXPECT_NO_THROW(GameContent::Parse(s)); // no icon folder given: only the name's form is checked
    s.iconDir = std::filesystem::path(TAPFORGE_ASSET_DIR) / "icons";
    try {
        GameContent::Parse(s);
        ADD_FAILURE() << "an icon missing from the icon set was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "/enemies/2/icon");
        EXPECT_NE(std::string(e.what()).find("wolf-face"), std::string::npos);
    }
}

TEST(GameContent, SyntaxErrorNamesFileAndLine) {
    Fixture f;
    ContentSources s = f.Sources();
    s.mapsText = "{\n  \"maps\": [\n    {\"id\": 0,,}\n  ]\n}";
    try {
        GameContent::Parse(s);
        ADD_FAILURE() << "broken JSON was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "maps.json");
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

// The shipped table: every map drops its own ore, epics are worth the fight, the first map is the gentlest.
TEST(GameContent, ShippedMapTableIsCompleteAndFair) {
    GameContent c = GameContent::LoadDefault();
    ASSERT_EQ(c.maps().size(), 20u);
    std::set<std::pair<std::string, std::string>> looks;
    for (const auto& e : c.enemies()) {
        char tint[16];
        // Three decimals separate neighbouring 8-bit colour values, which are about 0.004 apart.
        // Three channels from 0 to 1 print as 15 characters, which with the terminator fill the
        // buffer exactly.
        std::snprintf(tint, sizeof tint, "%.3f%.3f%.3f", e.tint.r, e.tint.g, e.tint.b);
        EXPECT_TRUE(looks.insert({e.icon, tint}).second) << e.id << " looks like another enemy";
    }
    float firstMapSlowest = 0;
    for (const auto& m : c.maps()) {
        SCOPED_TRACE(m.mapName);
        EXPECT_EQ(m.oreId, 81 + m.id);
        EXPECT_GE(m.enemies.size(), 3u);
        ASSERT_GE(m.epicEnemies.size(), 1u);
        int maxHp = 0, maxExp = 0, maxGold = 0;
        float fastest = 100;
        for (const auto& id : m.enemies) {
            // Not checked for null: a map that lists an unknown id is refused at load time.
            const EnemyDef* e = c.FindEnemy(id);
            maxHp = std::max(maxHp, e->hpMult);
            maxExp = std::max(maxExp, e->expMult);
            maxGold = std::max(maxGold, e->goldMult);
            fastest = std::min(fastest, e->timeToAtackMin);
        }
        for (const auto& id : m.epicEnemies) {
            const EnemyDef* e = c.FindEnemy(id);
            // With 100 as the highest ordinary hpMult, an epic needs at least 200; for expMult and
            // goldMult it is enough to exceed the highest.
            EXPECT_GE(e->hpMult, 2 * maxHp) << id;
            EXPECT_GT(e->expMult, maxExp) << id;
            EXPECT_GT(e->goldMult, maxGold) << id;
        }
        // Holds the first map's shortest pause. Map 0 has to come first in the table, since until
        // then the limit is 0 and a positive pause would fail. With 3.0 here, a later map whose
        // shortest pause is 3.5 fails and one with 2.5 passes.
        if (m.id == 0) firstMapSlowest = fastest;
        EXPECT_LE(fastest, firstMapSlowest) << "a later map strikes slower than the first";
    }
    for (const auto& id : c.passiveEnemies())
        EXPECT_EQ(c.FindEnemy(id)->kind, EnemyKind::Passive);
}

namespace {
json Achievements(int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) {
        char id[32];
        // Zero-padded to five digits: index 4 gives tapforge_ach_00004.
        std::snprintf(id, sizeof id, "tapforge_ach_%05d", i);
        a.push_back({{"index", i}, {"id", id}, {"title", Names("t")}, {"description", Names("d")}});
    }
    return {{"achievements", a}};
}
} // namespace

TEST(GameContent, AchievementsHaveOneDistinctIdentifierPerIndex) {
    auto shipped =
        GameContent::LoadAchievements(std::filesystem::path(TAPFORGE_ASSET_DIR) / "achievements.json");
    ASSERT_EQ(shipped.size(), 61u);
    EXPECT_EQ(shipped[60].index, 60);

    // Shows that the generated list is valid, so the errors below come from what each case
    // changes.
    EXPECT_EQ(GameContent::ParseAchievements("a.json", Achievements(61).dump()).size(), 61u);
    struct Case {
        const char* what;
        json doc;
        const char* field;
    };
    json shortId = Achievements(61), twice = Achievements(61), noHindi = Achievements(61);
    shortId["achievements"][4]["id"] = "ach_4";
    // Of two equal identifiers the later one is named, so copying entry 8 into 9 is reported at 9.
    twice["achievements"][9]["id"] = twice["achievements"][8]["id"];
    noHindi["achievements"][30]["description"].erase(3);
    const std::vector<Case> cases = {
        {"one missing", Achievements(60), "/achievements"},
        {"short identifier", shortId, "/achievements/4/id"},
        {"identifier twice", twice, "/achievements/9/id"},
        {"description without Hindi", noHindi, "/achievements/30/description"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            GameContent::ParseAchievements("a.json", c.doc.dump());
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}
