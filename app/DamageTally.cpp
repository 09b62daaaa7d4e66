#include "app/DamageTally.hpp"

#include "combat/Enemy.hpp"
#include "magic/Helper.hpp"

DamageTally::DamageTally()
    : onHit_(Enemy::hitTaken.Listen([this](const BigAmount& dmg) { total_ += dmg; })),
      onStrike_(Helper::struck.Listen([this](const BigAmount& dmg) { helpers_ += dmg; })) {}
