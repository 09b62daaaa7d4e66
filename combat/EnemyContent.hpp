#pragma once
// The enemies (assets/content/enemies.json) with the clip sets they play (clips.json), read and checked
// together: every enemy names a clip set of the clip file, and its shortest pause leaves room for its
// strike's wind-up. A bad file throws ContentError naming the file, the line and the field.

#include "combat/ClipContent.hpp"
#include "core/ContentFile.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A fuse enemy is left alone: hits count towards its explosion, and it pays when its fuse runs out.
enum class EnemyKind { Ordinary, Epic, Passive, Fuse };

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

    // A fuse enemy's hits to explode, the length of its fuse and its delay before the fuse runs.
    int tickToBoom = 3;
    float timeToDie = 5, afterWakeTime = 0.5f;

    std::string animation;          // clip set name
    const ClipSet* clips = nullptr; // points into the owning EnemyContent
};

// The boss (under "boss" in the enemy file): its name and look; its clips are the clip file's "boss".
struct BossDef {
    Localized name;
    std::string icon;
    ContentColor tint;
    float scale = 2;
    const ClipSet* clips = nullptr; // points into the owning EnemyContent
};

// The texts of the two files, with the names used in error messages.
struct EnemySources {
    std::string clipsFile, clipsText;
    std::string enemiesFile, enemiesText;
    // When set, every icon name must exist as <iconDir>/<name>.svg.
    std::optional<std::filesystem::path> iconDir;
};

class EnemyContent {
  public:
    static constexpr float kDieClipMax = ClipContent::kDieClipMax;

    static EnemyContent Parse(const EnemySources& sources);
    // Reads clips.json and enemies.json from `dir`; icon names are checked against `iconDir`.
    static EnemyContent Load(const std::filesystem::path& dir,
                             std::optional<std::filesystem::path> iconDir = std::nullopt);

    EnemyContent(const EnemyContent& other);
    EnemyContent& operator=(const EnemyContent& other);
    EnemyContent(EnemyContent&&) noexcept = default;
    EnemyContent& operator=(EnemyContent&&) noexcept = default;
    ~EnemyContent() = default;

    const std::vector<EnemyDef>& enemies() const { return enemies_; }
    const std::vector<ClipSet>& clipSets() const { return clipSets_; }
    const EnemyDef* FindEnemy(const std::string& id) const;
    // The boss, or nullptr when the files have none (a test's small tables).
    const BossDef* boss() const { return boss_ ? &*boss_ : nullptr; }
    const ClipSet* FindClipSet(const std::string& name) const;

    // A failure about enemy `index`'s field `field` found by a table that refers to the enemies (the map
    // table finds an enemy no map uses), in the enemy file's own terms.
    [[noreturn]] void FailAt(std::size_t index, const std::string& field, const std::string& problem) const;
    const std::string& enemiesFile() const { return enemiesFile_; }

  private:
    EnemyContent() = default;
    void Relink();

    std::vector<ClipSet> clipSets_;
    std::vector<EnemyDef> enemies_;
    std::shared_ptr<const ClipSet> bossClips_; // shared, so the boss's pointer survives a move
    std::optional<BossDef> boss_;
    std::string enemiesFile_, enemiesText_;
};
