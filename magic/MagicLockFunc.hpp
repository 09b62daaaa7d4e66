#pragma once
// The locks of one page of the spell book: in each of its two columns the first card is open, and every
// card at level 3 or more opens one more below it.

#include "magic/Spell.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

#include <vector>

class MagicLockFunc : public eng::Component {
  public:
    std::vector<eng::Ref<Spell>> firstColumn, secondColumn; // in display order

    // Opens the cards 0.1 s after the page starts, once the cards have read their levels.
    void Start() override;
    // Opens the cards that may be bought; never locks one again.
    void SetLock();

    // How many cards of a column are open.
    static int OpenCount(const std::vector<eng::Ref<Spell>>& column);
};
