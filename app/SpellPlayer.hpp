#pragma once
// The autoplayer's spell habits, played through the same controls a finger touches: in battle it casts
// every spell that is ready while an enemy stands there; once spell points have gathered it walks to the
// spell book and learns levels in the order a player would (the spells that hit first, then the ones that
// guard, the rest after), turning the pages as it goes, then goes back to battle.

#include "app/SceneVisit.hpp"
#include "magic/SpellContent.hpp"
#include "scenes/BattleScene.hpp"

#include <string>

class SpellPlayer {
  public:
    // The spell book's pages the game was built on; without them it learns nothing.
    const SpellContent* content = nullptr;

    // In battle: the button of a spell that is ready to cast now, or nullptr.
    static eng::GameObject* Ready(const BattleScene& b);
    // Presses it.
    void Cast(eng::GameObject* button);
    // In battle, at a calm moment: true when it set off for the spell book (the caller waits for the scene).
    bool Visit(BattleScene& b, double clock);
    // Outside the battle: one step in the spell book; false when it is not on a visit there.
    bool Act(double clock);

    int casts() const noexcept { return casts_; }
    int levelsBought() const noexcept { return levels_; }

  private:
    // The card to learn next: the first of the order that is open, not at its top and affordable.
    std::string NextCard(int points) const;

    SceneVisit visit_{{.first = 30.0, .every = 150.0, .giveUpAfter = 180.0, .stepGap = 0.6}};
    int casts_ = 0, levels_ = 0;
};
