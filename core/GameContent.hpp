#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ContentFile.hpp"
#include "core/InventoryItem.hpp"
#include "platform/media/AnimatorController.hpp"

// Authored game content: the map table, the enemies that walk on it, their animation clips and the
// achievement list. Everything is read from JSON files under assets/ and checked once at load, so a
// broken file stops the game at start with a message naming the file and the field, instead of
// showing up later as a missing enemy or an empty caption.

// One text per language index: 0 Russian, 1 English, 2 Ukrainian, 3 Hindi.
inline constexpr int kLanguageCount = 4;
using Localized = std::array<std::string, kLanguageCount>;

struct ContentColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// A vertical two-colour gradient for a battle background.
struct Gradient {
    ContentColor top;
    ContentColor bottom;
};

// An animation event, in the Animator's own terms: at `time` the handler `function` is called with
// the optional text `parameter` (e.g. "PlaySoud" with the sound name).
struct AnimEvent {
    float time = 0;
    std::string function;
    std::string parameter;
};

// A pose of the enemy picture at one moment; the player interpolates linearly between keys.
struct AnimKey {
    float time = 0;
    float x = 0, y = 0; // offset in reference-canvas pixels
    float scale = 1;    // multiplies the enemy's own scale
    float rotation = 0; // degrees about the view axis
    float alpha = 1;    // opacity
    float flash = 0;    // 0 normal tint, 1 fully white
};

struct AnimClip {
    std::string name;
    std::string trigger; // animator trigger that plays it; empty for the idle loop
    float length = 0;    // seconds
    bool loop = false;
    std::vector<AnimEvent> events;
    std::vector<AnimKey> keys;

    const AnimEvent* FindEvent(const std::string& function) const;
};

// A named set of the four clips every enemy needs: "idle", "atack", "damaged", "die", and the animator
// controller built from them: triggers "atack", "damaged" and "die" play their clips, which return to
// "idle" when they end; "die" is final.
struct ClipSet {
    std::string name;
    std::vector<AnimClip> clips;
    std::shared_ptr<const eng::AnimatorController> controller;

    const AnimClip* Find(const std::string& clipName) const;
};

enum class EnemyKind { Ordinary, Epic, Passive };

// The per-enemy values the battle scene configures on an ordinary enemy.
struct EnemyDef {
    std::string id;
    Localized name;
    std::string icon; // icon file name without ".svg"
    ContentColor tint;
    float scale = 1; // picture size relative to the standard enemy
    EnemyKind kind = EnemyKind::Ordinary;

    int hpMult = 100, damageMult = 100, expMult = 100, goldMult = 100; // percent of the table values
    float timeToAtackMin = 3, timeToAtackMax = 4; // random pause before each strike, seconds
    float animAtackTime = 0.4f;                   // strike wind-up before it lands: the clip's "hit" event
    bool epic = false;
    bool suicideAtack = false;
    bool helpersDoNotAttack = false;
    bool skillDoNotAttack = false;
    std::string atackEffect; // icon name of the strike effect, empty for none

    std::string animation;          // clip set name
    const ClipSet* clips = nullptr; // points into the owning GameContent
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

struct AchievementDef {
    int index = 0;
    std::string id; // identifier on the game service, 18 characters
    Localized title;
    Localized description;
};

// The texts of the three content files, with the names used in error messages.
struct ContentSources {
    std::string clipsFile, clipsText;
    std::string enemiesFile, enemiesText;
    std::string mapsFile, mapsText;
    // When set, every icon name must exist as <iconDir>/<name>.svg.
    std::optional<std::filesystem::path> iconDir;
};

class GameContent {
  public:
    static constexpr int kMaxLevel = 1000;
    static constexpr float kDieClipMax = 0.2f; // a killed enemy is removed 0.2 s after its "die" trigger
    static constexpr int kAchievementCount = 61;

    // Reads clips.json, enemies.json and maps.json from `dir`; icon names are checked against `iconDir`.
    static GameContent Load(const std::filesystem::path& dir,
                            std::optional<std::filesystem::path> iconDir = std::nullopt);
    // The shipped content: assets/content with assets/icons.
    static GameContent LoadDefault();
    static GameContent Parse(const ContentSources& sources);

    static std::vector<AchievementDef> LoadAchievements(const std::filesystem::path& file);
    static std::vector<AchievementDef> ParseAchievements(const std::string& file, const std::string& text);

    GameContent(const GameContent& other);
    GameContent& operator=(const GameContent& other);
    GameContent(GameContent&&) noexcept = default;
    GameContent& operator=(GameContent&&) noexcept = default;
    ~GameContent() = default;

    const std::vector<MapDef>& maps() const { return maps_; }
    const std::vector<EnemyDef>& enemies() const { return enemies_; }
    const std::vector<std::string>& passiveEnemies() const { return passiveEnemies_; }
    const std::vector<ClipSet>& clipSets() const { return clipSets_; }

    // The map of id `mapId`, or map 0 for an id outside the table (a damaged "Map" value).
    const MapDef& Map(int mapId) const;
    const EnemyDef* FindEnemy(const std::string& id) const;
    const ClipSet* FindClipSet(const std::string& name) const;

  private:
    GameContent() = default;
    void Relink();

    std::vector<ClipSet> clipSets_;
    std::vector<EnemyDef> enemies_;
    std::vector<MapDef> maps_;
    std::vector<std::string> passiveEnemies_;
};
