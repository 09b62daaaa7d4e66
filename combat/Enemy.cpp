#include "combat/Enemy.hpp"

#include "magic/SkillUltimate.hpp"
#include "platform/engine/Find.hpp"

void Enemy::Damaged(const BigAmount& dmg) {
    if (stopScr) return;
    if (wasDamaged) wasDamaged(dmg);
    if (dethMark)
        if (auto* ult = eng::FindObjectOfType<SkillUltimate>()) ++ult->tic;
}

eng::Vec3 Enemy::TextAnchorPosition() const {
    if (spawnTextTransfrom) return spawnTextTransfrom->position();
    return gameObject()->position();
}
