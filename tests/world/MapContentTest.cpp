/*
 * Checks that a map table is read into maps, passive enemies and phase lengths, that a broken one
 * is refused with an error pointing at the fault, and that the shipped one is balanced. Most tests
 * edit a JSON fixture and then parse its text, so an edit has to come before the parse. Enemies
 * are parsed first, because the maps refer to them by id. The last test loads the real asset files
 * instead.
 */
#include "world/MapContent.hpp"
#include "tests/combat/ContentFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace content_fixture;

namespace {

const std::filesystem::path kAssets = TAPFORGE_ASSET_DIR;

// Both texts are taken from the fixture at each call, so earlier edits to f count. The file name
// is the one errors report.
MapContent Parse(const Fixture& f) {
    return MapContent::Parse("maps.json", f.MapsText(), EnemyContent::Parse(f.Sources()));
}

} // namespace

TEST(MapContent, LoadsTheFixtureWithItsDayAndNight) {
    Fixture f;
    // Differs from the shipped 360, so the value checked below has to come from this table.
    f.maps["dayNight"]["nightSeconds"] = 300;
    const MapContent c = Parse(f);
    ASSERT_EQ(c.maps().size(), 2u);
    EXPECT_EQ(c.maps()[1].oreId, 82);
    EXPECT_EQ(c.maps()[1].enemies, (std::vector<std::string>{"bat", "wolf"}));
    // 0xcc is 204, so the alpha is 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(c.maps()[0].nightSkyC.a, 0xcc / 255.0f);
    EXPECT_EQ(c.passiveEnemies(), (std::vector<std::string>{"ghost"}));
    EXPECT_FLOAT_EQ(c.dayNight().daySeconds, 600);
    EXPECT_FLOAT_EQ(c.dayNight().nightSeconds, 300);
    // A damaged "Map" value falls back to the first map instead of reading past the table.
    EXPECT_EQ(c.Map(7).id, 0);
    EXPECT_EQ(c.Map(-1).id, 0);
}

TEST(MapContent, RejectsBrokenMapsNamingFileLineAndField) {
    struct Case {
        const char* what;
        const char* pointer;
        json value; // null erases the field
        const char* field;
    };
    // Each row breaks one place and expects the error at that same place. Ore 81 belongs to map 0,
    // so map 1 may not have it; the braces around "wolf" make a JSON array of one entry.
    const std::vector<Case> cases = {
        {"empty Ukrainian map name", "/maps/1/name/2", "", "/maps/1/name/2"},
        {"missing map name", "/maps/0/name", nullptr, "/maps/0/name"},
        {"map 1 dropping copper", "/maps/1/oreId", 81, "/maps/1/oreId"},
        {"map without epic enemy", "/maps/0/epicEnemies", json::array(), "/maps/0/epicEnemies"},
        {"one ordinary enemy only", "/maps/1/enemies", {"wolf"}, "/maps/1/enemies"},
        {"epic listed as ordinary", "/maps/0/enemies/1", "dragon", "/maps/0/enemies/1"},
        {"unknown enemy on a map", "/maps/1/epicEnemies/0", "dargon", "/maps/1/epicEnemies/0"},
        {"passive list with an ordinary enemy", "/passiveEnemies/0", "rat", "/passiveEnemies/0"},
        {"first map locked", "/maps/0/needLevelToOpen", 5, "/maps/0/needLevelToOpen"},
        {"map ids out of order", "/maps/1/id", 0, "/maps/1/id"},
        {"bad colour", "/maps/0/backgroundNight/top", "#12345", "/maps/0/backgroundNight/top"},
        {"night without length", "/dayNight/nightSeconds", nullptr, "/dayNight/nightSeconds"},
        {"day of no time", "/dayNight/daySeconds", 0, "/dayNight/daySeconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, so that the error can come only from this row's edit.
        Fixture f;
        json::json_pointer ptr(c.pointer);
        if (c.value.is_null())
            f.maps[ptr.parent_pointer()].erase(ptr.back());
        else
            f.maps[ptr] = c.value;
        try {
            Parse(f);
            ADD_FAILURE() << "loaded without error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "maps.json") << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.line(), ContentLine(f.MapsText(), c.field)) << e.what();
            // Keeps the comparison above from passing merely because both sides fell back to the
            // first line.
            EXPECT_GT(e.line(), 1u) << e.what();
        }
    }
}

// An enemy no map uses is a fault of the enemy file, reported there.
TEST(MapContent, AnEnemyOnNoMapIsNamedInTheEnemyFile) {
    Fixture f;
    // Appended after the fixture's five enemies, hence index 5 in the expected field.
    f.enemies["enemies"].push_back(Enemy("lost", "ordinary", "rat"));
    const EnemySources s = f.Sources();
    try {
        // Only this call sees both tables, so the unused enemy comes to light here, although the
        // error names the enemy file.
        MapContent::Parse("maps.json", f.MapsText(), EnemyContent::Parse(s));
        ADD_FAILURE() << "an enemy no map uses was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "enemies.json");
        EXPECT_EQ(e.field(), "/enemies/5/id");
        EXPECT_EQ(e.line(), ContentLine(s.enemiesText, "/enemies/5/id"));
        EXPECT_NE(std::string(e.what()).find("\"lost\" is on no map of maps.json"), std::string::npos)
            << e.what();
    }
}

TEST(MapContent, SyntaxErrorNamesFileAndLine) {
    Fixture f;
    try {
        MapContent::Parse("maps.json", "{\n  \"maps\": [\n    {\"id\": 0,,}\n  ]\n}",
                          EnemyContent::Parse(f.Sources()));
        ADD_FAILURE() << "broken JSON was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "maps.json");
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

// The shipped table: every map drops its own ore, epics are worth the fight, the first map is the gentlest.
TEST(MapContent, ShippedMapTableIsCompleteAndFair) {
    const EnemyContent enemies = EnemyContent::Load(kAssets / "content", kAssets / "icons");
    const MapContent c = MapContent::Load(kAssets / "content" / "maps.json", enemies);
    ASSERT_EQ(c.maps().size(), 20u);
    EXPECT_FLOAT_EQ(c.dayNight().daySeconds, 600);
    EXPECT_FLOAT_EQ(c.dayNight().nightSeconds, 360);
    EXPECT_FLOAT_EQ(c.dayNight().fadeSeconds, 1);
    std::set<std::pair<std::string, std::string>> looks;
    for (const auto& e : enemies.enemies()) {
        char tint[16];
        // Three decimals each, so tints that differ by less count as the same look. A channel from
        // 0 to 1 takes five characters, and three of them with the final zero fill the 16 bytes.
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
            const EnemyDef* e = enemies.FindEnemy(id);
            maxHp = std::max(maxHp, e->hpMult);
            maxExp = std::max(maxExp, e->expMult);
            maxGold = std::max(maxGold, e->goldMult);
            fastest = std::min(fastest, e->timeToAtackMin);
        }
        for (const auto& id : m.epicEnemies) {
            // The id can be looked up because loading refuses a map whose epic enemy is unknown.
            const EnemyDef* e = enemies.FindEnemy(id);
            // The three maxima may come from different ordinary enemies, and an epic has to beat
            // each one: with a highest hpMult of 3 it needs at least 6.
            EXPECT_GE(e->hpMult, 2 * maxHp) << id;
            EXPECT_GT(e->expMult, maxExp) << id;
            EXPECT_GT(e->goldMult, maxGold) << id;
        }
        // Holds map 0's shortest attack time, despite the name. Map 0 must come first in the
        // table, since until it is set the limit is 0 and a positive time would fail the check
        // below.
        if (m.id == 0) firstMapSlowest = fastest;
        EXPECT_LE(fastest, firstMapSlowest) << "a later map strikes slower than the first";
    }
    // The passive enemies' turn also brings the fuse enemy, which is there to be left alone too.
    int fuses = 0;
    for (const auto& id : c.passiveEnemies()) {
        const EnemyKind kind = enemies.FindEnemy(id)->kind;
        EXPECT_TRUE(kind == EnemyKind::Passive || kind == EnemyKind::Fuse) << id;
        fuses += kind == EnemyKind::Fuse;
    }
    EXPECT_GE(fuses, 1);
}
