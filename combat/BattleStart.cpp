/*
 * Starts the battle; the tag lookup keeps a second enemy from being spawned.
 */
#include "combat/BattleStart.hpp"

#include "platform/engine/Find.hpp"

void BattleStart::StartGame() {
    if (player) player->StartGame();
    if (!eng::FindWithTag("Enemy") && spawner) spawner->SpawnNewEnemy();
    if (tapToStart) tapToStart->SetActive(false);
}
