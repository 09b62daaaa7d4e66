#pragma once
// The smallest content that exercises every cross-reference of the enemy, clip and map tables: two maps,
// five enemies, one clip set. Tests change one field and expect the loaders to name it.
#include "combat/EnemyContent.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace content_fixture {

using nlohmann::json;

inline json Names(const std::string& en) {
    return json::array({"ру " + en, en, "ук " + en, "हि " + en});
}

inline json ClipSet(float hit, float dieLength = 0.2f) {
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

inline json Enemy(const std::string& id, const std::string& kind, const std::string& icon) {
    return {{"id", id},        {"name", Names(id)},     {"icon", icon},          {"tint", "#a0b0c0"},
            {"kind", kind},    {"hpMult", 100},         {"damageMult", 90},      {"expMult", 100},
            {"goldMult", 100}, {"timeToAtackMin", 3.0}, {"timeToAtackMax", 4.5}, {"animation", "bite"}};
}

inline json Map(int id, const json& enemies, const json& epics) {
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
    json enemies = {{"enemies", json::array({Enemy("rat", "ordinary", "rat"), Enemy("bat", "ordinary", "bat"),
                                             Enemy("wolf", "ordinary", "wolf-head"),
                                             Enemy("dragon", "epic", "dragon-head"),
                                             Enemy("ghost", "passive", "ghost")})}};
    json maps = {
        {"maps", json::array({Map(0, {"rat", "bat"}, {"dragon"}), Map(1, {"bat", "wolf"}, {"dragon"})})},
        {"passiveEnemies", {"ghost"}},
        {"dayNight", {{"daySeconds", 600}, {"nightSeconds", 360}, {"fadeSeconds", 1}}}};

    // Laid out over several lines, so a failure's line tells one field from another.
    EnemySources Sources() const {
        EnemySources s;
        s.clipsFile = "clips.json";
        s.clipsText = clips.dump(1);
        s.enemiesFile = "enemies.json";
        s.enemiesText = enemies.dump(1);
        return s;
    }
    std::string MapsText() const { return maps.dump(1); }
};

} // namespace content_fixture
