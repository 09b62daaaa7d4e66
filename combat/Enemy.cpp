#include "combat/Enemy.hpp"

#include "platform/engine/Find.hpp"

void Enemy::Damaged(const BigAmount& dmg) {
    if (stopScr) return;
    hitTaken.Invoke(dmg);
    if (wasDamaged) wasDamaged(dmg);
    if (dethMark) markedHit.Invoke();
}

eng::Vec3 Enemy::TextAnchorPosition() const {
    if (spawnTextTransfrom) return spawnTextTransfrom->position();
    return gameObject()->position();
}
