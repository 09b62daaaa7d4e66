#pragma once
// Who does the damage: the health every hit took from an enemy and the helpers' part of it (what a hit
// took, not what it could have: a blow on an enemy with little health left counts as little), summed
// over a whole autoplay run (across scene loads), for the trace and the balance report.
#include "core/BigAmount.hpp"
#include "platform/engine/Event.hpp"

class DamageTally {
  public:
    DamageTally();
    DamageTally(const DamageTally&) = delete; // the listeners hold this object
    DamageTally& operator=(const DamageTally&) = delete;

    const BigAmount& total() const noexcept { return total_; }
    const BigAmount& helpers() const noexcept { return helpers_; }

  private:
    BigAmount total_;
    BigAmount helpers_;
    eng::ScopedListener onHit_;
};
