/*
 * Passes a hit to the concrete enemy's handler, noting who struck while it runs.
 */
#include "combat/Enemy.hpp"

#include "platform/engine/Find.hpp"

void Enemy::Damaged(const BigAmount& dmg, bool byHelper) {
    if (stopScr) return;
    byHelper_ = byHelper;
    if (wasDamaged) wasDamaged(dmg);
    byHelper_ = false;
    // Raised after the handler, so a killing hit counts too.
    if (dethMark) markedHit.Invoke();
}

eng::Vec3 Enemy::TextAnchorPosition() const {
    if (spawnTextTransfrom) return spawnTextTransfrom->position();
    return gameObject()->position();
}
