#include "combat/AnimEnemyStop.hpp"

#include "platform/engine/Find.hpp"
#include "platform/media/Animator.hpp"

void AnimEnemyStop::Awake() {
    eng::Animator* animator = GetComponent<eng::Animator>();
    if (!animator) return;
    eng::Ref<AnimEnemyStop> self(this);
    handlers_.push_back(animator->AddEventHandler("EnemyDoNotAttack", [self] {
        if (self) self->EnemyDoNotAttack();
    }));
    handlers_.push_back(animator->AddEventHandler("EnemyDoAttack", [self] {
        if (self) self->EnemyDoAttack();
    }));
}

void AnimEnemyStop::OnDestroy() {
    if (eng::Animator* animator = GetComponent<eng::Animator>())
        for (std::uint64_t id : handlers_)
            animator->RemoveEventHandler(id);
    handlers_.clear();
}

void AnimEnemyStop::EnemyDoNotAttack() {
    // The enemy's own animation speaks for that enemy: by tag alone, the one still dying beside a new
    // one could be found instead.
    enemy_ = GetComponent<Enemy>();
    if (!enemy_)
        if (eng::GameObject* obj = eng::FindWithTag("Enemy")) enemy_ = obj->GetComponent<Enemy>();
    if (enemy_) enemy_->stopAttack = true;
}

void AnimEnemyStop::EnemyDoAttack() {
    if (enemy_) enemy_->stopAttack = false;
}
