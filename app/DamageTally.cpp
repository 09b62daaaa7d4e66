/*
 * Sums enemy health losses as Enemy::healthTaken reports them.
 */
#include "app/DamageTally.hpp"

#include "combat/Enemy.hpp"

DamageTally::DamageTally()
    : onHit_(Enemy::healthTaken.Listen([this](const BigAmount& taken, bool byHelper) {
          // A helper's hit of 5 raises both sums by 5.
          total_ += taken;
          if (byHelper) helpers_ += taken;
      })) {}
