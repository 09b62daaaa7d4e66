#pragma once
// The map table (assets/content/maps.json): the maps in the order they open, each with its ore, its
// enemies and its day and night colours, the enemies that may wander onto any map, and the length of a
// day and a night. Read against the enemy table: every name must be an enemy of the right kind, and
// every enemy must stand on some map. A bad file throws ContentError naming the file, the line and the
// field.

#include "combat/EnemyContent.hpp"
#include "core/ContentFile.hpp"
#include "core/InventoryItem.hpp"

#include <filesystem>
#include <string>
#include <vector>

// A vertical two-colour gradient for a battle background.
struct Gradient {
    ContentColor top;
    ContentColor bottom;
};

struct MapDef {
    int id = 0;
    std::string mapName;
    Localized name;
    int oreId = ItemIds::FirstOre;
    int needLevelToOpen = 0;
    Gradient backgroundDay, backgroundNight;
    ContentColor dayLightC, daySkyC, nightLightC, nightSkyC;
    std::vector<std::string> enemies;
    std::vector<std::string> epicEnemies;
};

// How long a day and a night last in game seconds, and the fade between them in real seconds.
struct DayNightTimes {
    float daySeconds = 600;
    float nightSeconds = 360;
    float fadeSeconds = 1;
};

class MapContent {
  public:
    static constexpr int kMaxLevel = 1000;

    static MapContent Parse(const std::string& file, const std::string& text, const EnemyContent& enemies);
    static MapContent Load(const std::filesystem::path& file, const EnemyContent& enemies);

    const std::vector<MapDef>& maps() const { return maps_; }
    const std::vector<std::string>& passiveEnemies() const { return passiveEnemies_; }
    const DayNightTimes& dayNight() const { return dayNight_; }
    // The map of id `mapId`, or map 0 for an id outside the table (a damaged "Map" value).
    const MapDef& Map(int mapId) const;

  private:
    MapContent() = default;

    std::vector<MapDef> maps_;
    std::vector<std::string> passiveEnemies_;
    DayNightTimes dayNight_;
};
