#pragma once

#include "platform/engine/Prefab.hpp"

#include <string>
#include <vector>

// One map of the spawner's table: its ore and its ordinary and epic enemies.
struct EnemyOnLevel {
    std::string mapName; // for the scene author only
    int oreId = 81;
    std::vector<eng::Prefab> enemies;     // at least two
    std::vector<eng::Prefab> epicEnemies; // at least one
};
