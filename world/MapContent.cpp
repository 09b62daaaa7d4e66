/*
 * Builds the map table from JSON text and stops at the first broken rule. Parse takes the maps in
 * order, then the passive enemies and the day and night times, reporting errors through one
 * ContentReader with the path of the bad value. The enemy lists pass through one shared check that
 * also collects their names, and that collection serves the last test, for enemies no list names.
 */
#include "world/MapContent.hpp"

#include <nlohmann/json.hpp>

#include <set>

using nlohmann::json;

namespace {

std::string Path(const std::string& base, std::size_t i) {
    return base + "/" + std::to_string(i);
}

// The colours are read under the gradient's own path, such as "/maps/0/backgroundDay", so that an
// error points inside it.
Gradient GradientOf(const ContentReader& r, const json& obj, const std::string& path, const char* key) {
    const json& g = r.Get(obj, path, key);
    const std::string p = path + "/" + key;
    return Gradient{r.Color(g, p, "top"), r.Color(g, p, "bottom")};
}

} // namespace

// The enemy table must be complete before this runs, since names are looked up in it and its
// unused entries are an error.
MapContent MapContent::Parse(const std::string& file, const std::string& text, const EnemyContent& enemies) {
    MapContent c;
    ContentReader r(file);
    const json root = r.Parse(text);
    const json& maps = r.Array(root, "", "maps");
    // Map falls back to the first map, so an empty table must not get through.
    if (maps.empty() || maps.size() > static_cast<size_t>(kMaterialCount))
        r.Fail("/maps", "expected 1 to " + std::to_string(kMaterialCount) + " maps, one per ore");

    std::set<std::string> used;
    // Code after a Fail relies on it not returning: `e` is read straight after its null check. The
    // size test comes first, so a short list is reported before a wrong name in it.
    auto enemyList = [&](const json& obj, const std::string& path, const char* key, EnemyKind kind,
                         size_t minCount) {
        std::vector<std::string> names = r.Names(obj, path, key);
        std::string p = path + "/" + key;
        if (names.size() < minCount) r.Fail(p, "needs at least " + std::to_string(minCount) + " enemies");
        for (size_t i = 0; i < names.size(); ++i) {
            const EnemyDef* e = enemies.FindEnemy(names[i]);
            if (!e) r.Fail(Path(p, i), "no enemy \"" + names[i] + "\" in " + enemies.enemiesFile());
            // Fuse enemies come in the passive enemies' turn: both are there to be left alone.
            const bool fits = e->kind == kind || (kind == EnemyKind::Passive && e->kind == EnemyKind::Fuse);
            if (!fits) {
                // Indexed by the value of EnemyKind, so the order here must match the enum's.
                static const char* kKindName[] = {"ordinary", "epic", "passive", "fuse"};
                r.Fail(Path(p, i), "\"" + names[i] + "\" is " + kKindName[static_cast<int>(e->kind)] +
                                       ", this list takes " + kKindName[static_cast<int>(kind)] + " enemies");
            }
            used.insert(names[i]);
        }
        return names;
    };

    // Levels may repeat but not fall: 0, 5, 5, 8 passes, while 0, 5, 3 fails at the third map.
    int lastLevel = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        const json& mj = maps[i];
        std::string mp = Path("/maps", i);
        MapDef m;
        m.id = r.Int(mj, mp, "id", 0, kMaterialCount - 1);
        // Map uses an id directly as a list index, which holds only while the two are equal.
        if (m.id != static_cast<int>(i))
            r.Fail(mp + "/id", "map ids follow the list order, expected " + std::to_string(i));
        m.mapName = r.Str(mj, mp, "mapName");
        m.name = r.Texts(mj, mp, "name");
        m.oreId = r.Int(mj, mp, "oreId", 0, ItemIds::Count - 1);
        // Ore items run in step with map ids: map 2 must name item FirstOre + 2.
        if (m.oreId != ItemIds::FirstOre + m.id)
            r.Fail(mp + "/oreId", "map " + std::to_string(m.id) + " drops the ore of material " +
                                      std::to_string(m.id) + ", item " +
                                      std::to_string(ItemIds::FirstOre + m.id) + ", not " +
                                      std::to_string(m.oreId));
        m.needLevelToOpen = r.Int(mj, mp, "needLevelToOpen", 0, kMaxLevel);
        if (i == 0 && m.needLevelToOpen != 0)
            r.Fail(mp + "/needLevelToOpen", "the first map must be open from level 0");
        if (m.needLevelToOpen < lastLevel) r.Fail(mp + "/needLevelToOpen", "lower than the map before it");
        lastLevel = m.needLevelToOpen;
        m.backgroundDay = GradientOf(r, mj, mp, "backgroundDay");
        m.backgroundNight = GradientOf(r, mj, mp, "backgroundNight");
        m.dayLightC = r.Color(mj, mp, "dayLightC");
        m.daySkyC = r.Color(mj, mp, "daySkyC");
        m.nightLightC = r.Color(mj, mp, "nightLightC");
        m.nightSkyC = r.Color(mj, mp, "nightSkyC");
        // Two ordinary enemies at least: the spawner never repeats the one before.
        m.enemies = enemyList(mj, mp, "enemies", EnemyKind::Ordinary, 2);
        m.epicEnemies = enemyList(mj, mp, "epicEnemies", EnemyKind::Epic, 1);
        c.maps_.push_back(std::move(m));
    }
    // Read before the unused-enemy test below, as passive and fuse enemies are recorded as used
    // here.
    c.passiveEnemies_ = enemyList(root, "", "passiveEnemies", EnemyKind::Passive, 1);

    const json& dn = r.Get(root, "", "dayNight");
    c.dayNight_.daySeconds = r.Float(dn, "/dayNight", "daySeconds", 1, 86400);
    c.dayNight_.nightSeconds = r.Float(dn, "/dayNight", "nightSeconds", 1, 86400);
    c.dayNight_.fadeSeconds = r.Float(dn, "/dayNight", "fadeSeconds", 0.1f, 10);

    // This error lies in the enemy table, so it is reported through that table, at the enemy's own
    // index.
    for (std::size_t i = 0; i < enemies.enemies().size(); ++i)
        if (!used.count(enemies.enemies()[i].id))
            enemies.FailAt(i, "id", "\"" + enemies.enemies()[i].id + "\" is on no map of " + file);
    return c;
}

MapContent MapContent::Load(const std::filesystem::path& file, const EnemyContent& enemies) {
    return Parse(file.string(), ReadContentFile(file), enemies);
}

// Needs no search because Parse keeps ids equal to positions, and front() is valid because it
// rejects an empty list.
const MapDef& MapContent::Map(int mapId) const {
    if (mapId < 0 || mapId >= static_cast<int>(maps_.size())) return maps_.front();
    return maps_[static_cast<std::size_t>(mapId)];
}
