#pragma once

#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <functional>

// The record every enemy carries (tag "Enemy"). Taps, spells and helpers all hit an enemy through
// Damaged; the flags are set by the enemy itself and by the spells that work on it.
class Enemy : public eng::Component {
  public:
    // Where damage numbers, gold and effects appear; the enemy's own object when unset.
    eng::Ref<eng::GameObject> spawnTextTransfrom;
    bool helpersDoNotAttack = false;
    bool skillDoNotAttack = false;

    // Raised for every hit on an enemy that carries the death mark (the death-mark spell counts them).
    static inline eng::Event<> markedHit;
    // Raised with the health each hit took (never more than the enemy had left) and whether a helper
    // struck it: the tally of who does the damage (the balance report's helpers' share) listens.
    static inline eng::Event<const BigAmount&, bool> healthTaken;

    bool halfHp = false;     // fell below half health
    bool stopScr = false;    // ignores damage (strike animation, dying)
    bool die = false;        // dead
    bool apathy = false;     // does not strike
    bool dethMark = false;   // does not strike; every hit counts for the death mark
    bool stopAttack = false; // does not strike (animation events)

    // The concrete enemy's damage handler.
    std::function<void(const BigAmount&)> wasDamaged;

    // The entry for all damage: dropped while stopScr is set.
    void Damaged(const BigAmount& dmg, bool byHelper = false);
    // The concrete enemy's handler reports the health a hit took.
    void Took(const BigAmount& taken) const { healthTaken.Invoke(taken, byHelper_); }

    // World position of the text anchor.
    eng::Vec3 TextAnchorPosition() const;

  private:
    bool byHelper_ = false; // while a helper's hit is handled
};
