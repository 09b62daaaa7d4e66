#pragma once

#include "combat/Enemy.hpp"
#include "combat/EnemyOnLevel.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"

#include <array>
#include <vector>

// Creates the next enemy of the current map (tag "ES"): an epic after a random run of 6 to 14 others,
// never the same ordinary enemy twice in a row, now and then a passive one.
class EnemySpawner : public eng::Component {
  public:
    // Chance of the demonic call on a new enemy, percent, by spell level.
    static constexpr std::array<int, 5> ult{0, 10, 15, 20, 25};

    std::vector<EnemyOnLevel> enemiesOnLevel; // by map id
    std::vector<eng::Prefab> passiveEnemies;
    eng::Prefab ultEffect;
    eng::Ref<eng::GameObject> ultObject;

    int index = 0;    // current map
    int ultIndex = 0; // demonic-call level
    int numToEpic = 0;
    int enemyIndex = 0;
    eng::Ref<eng::GameObject> enWasSpawned;
    eng::Ref<Enemy> enemyScr;

    void Start() override;
    void SpawnNewEnemy();

    // The entry of map `mapId`; map 0 for an id outside the table, nullptr for an empty table.
    const EnemyOnLevel* MapEntry(int mapId) const;
};
