#include "combat/AnimEnemyStop.hpp"

#include "platform/engine/Find.hpp"

void AnimEnemyStop::EnemyDoNotAttack() {
    eng::GameObject* obj = eng::FindWithTag("Enemy");
    enemy_ = obj ? obj->GetComponent<Enemy>() : nullptr;
    if (enemy_) enemy_->stopAttack = true;
}

void AnimEnemyStop::EnemyDoAttack() {
    // Only the enemy that was held: a new one never inherits the release.
    if (enemy_) enemy_->stopAttack = false;
}
