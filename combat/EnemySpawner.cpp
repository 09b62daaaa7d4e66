/*
 * Chooses a prefab for the current map, creates it at the spawner's own position under the same
 * parent, and leaves it in enWasSpawned and enemyScr. The choice depends on two values kept
 * between calls: numToEpic, the run since the last epic, and enemyIndex, the last ordinary pick.
 */
#include "combat/EnemySpawner.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/services/Random.hpp"

void EnemySpawner::Start() {
    index = InventorySaver::Store().GetInt(CombatKeys::Map, 0);
    ultIndex = InventorySaver::Store().GetInt(CombatKeys::DemonicCall, 0);
}

const EnemyOnLevel* EnemySpawner::MapEntry(int mapId) const {
    if (enemiesOnLevel.empty()) return nullptr;
    const bool inside = mapId >= 0 && static_cast<std::size_t>(mapId) < enemiesOnLevel.size();
    return &enemiesOnLevel[inside ? static_cast<std::size_t>(mapId) : 0];
}

void EnemySpawner::SpawnNewEnemy() {
    // Hidden before anything else, so the mark of the previous enemy does not stay on when the new
    // one gets no call.
    if (ultObject) ultObject->SetActive(false);
    const EnemyOnLevel* map = MapEntry(index);
    if (!map) return;
    eng::Random& rng = eng::Random::Default();

    const eng::Prefab* chosen = nullptr;
    // The threshold is redrawn for each spawn: a run of 6 passes only if n is 6, and a run of 14
    // passes for any n.
    const int n = rng.Range(6, 15);
    if (numToEpic >= n && !map->epicEnemies.empty()) {
        chosen = &map->epicEnemies[static_cast<std::size_t>(
            rng.Range(0, static_cast<int>(map->epicEnemies.size())))];
        numToEpic = 0;
    } else {
        const int r = rng.Range(0, 101);
        // Draws 0 to 6 bring a passive enemy, which counts towards the next epic but leaves
        // enemyIndex alone.
        if (r >= 7 || passiveEnemies.empty()) {
            const int count = static_cast<int>(map->enemies.size());
            if (count == 0) return;
            int k = rng.Range(0, count);
            // A single-enemy map cannot avoid a repeat; take it rather than loop forever.
            while (count > 1 && k == enemyIndex)
                k = rng.Range(0, count);
            chosen = &map->enemies[static_cast<std::size_t>(k)];
            enemyIndex = k;
        } else {
            chosen = &passiveEnemies[static_cast<std::size_t>(
                rng.Range(0, static_cast<int>(passiveEnemies.size())))];
        }
        ++numToEpic;
    }

    eng::GameObject* obj = eng::Instantiate(*chosen, gameObject()->position(), gameObject()->parent());
    obj->transform.rotationZ = 0.0f;
    enWasSpawned = obj;
    enemyScr = obj->GetComponent<Enemy>();

    if (ultIndex > 0) {
        const int c = rng.Range(0, 101);
        const int chance =
            ultIndex < static_cast<int>(ult.size()) ? ult[static_cast<std::size_t>(ultIndex)] : 0;
        // At level 1 draws 0 to 10 succeed; enemies marked skillDoNotAttack are left out.
        if (c <= chance && enemyScr && !enemyScr->skillDoNotAttack) {
            if (ultEffect) eng::Instantiate(ultEffect, enemyScr->TextAnchorPosition());
            if (ultObject) ultObject->SetActive(true);
        }
    }
}
