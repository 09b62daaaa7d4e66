#include "magic/SkillUltimate.hpp"

#include "combat/Enemy.hpp"

void SkillUltimate::OnEnable() {
    hits_ = Enemy::markedHit.Listen([this] { ++tic; });
}

void SkillUltimate::OnDisable() {
    hits_.Reset();
}
