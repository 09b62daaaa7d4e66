#pragma once
// The autoplayer's gear habits, played through the same controls a finger touches: every few minutes
// of battle it walks to the forge and crafts what its ore allows and it can wear, then to the armory
// and buys (and puts on) the pieces of its level it could not craft while they beat what it has and
// leave it half its gold, then to the character screen, wears whatever beats what it has on, sells the
// gear it will not wear, and buys more places while items wait for one. Then it goes back to battle.

#include "app/SceneVisit.hpp"
#include "items/Item.hpp"
#include "items/ItemSlot.hpp"
#include "scenes/BattleScene.hpp"

#include <string>

class GearPlayer {
  public:
    // In battle, at a calm moment: true when it set off for the forge (the caller waits for the scene).
    bool Visit(BattleScene& b, double clock);
    // Outside the battle: one step at the forge or the character screen; false when it is not on a
    // gear visit (the caller then goes back to battle).
    bool Act(double clock);

    // On a visit to the forge or the character screen, or on the way there.
    bool away() const noexcept { return visit_.away(); }

    int worn() const noexcept { return worn_; }
    int crafted() const noexcept { return crafted_; }
    int sold() const noexcept { return sold_; }
    int placesBought() const noexcept { return placesBought_; }
    int bought() const noexcept { return bought_; }

  private:
    enum class Stage { Forge, Armory, Character };

    bool AtForge();
    bool AtArmory();
    bool AtCharacter();
    void Leave(int scene);

    // A visit still going after three minutes is given up: something on a screen holds the finger.
    SceneVisit visit_{{.first = 60.0, .every = 180.0, .giveUpAfter = 180.0, .stepGap = 0.6}};
    Stage stage_ = Stage::Forge; // where the visit is, while it is away
    eng::Ref<ItemSlot> picked_;  // the place whose panel it opened
    eng::Ref<Item> armoryPick_;  // the armory offer whose panel it opened
    bool refused_ = false;       // the forge said no: leave it for this visit
    int worn_ = 0, crafted_ = 0, sold_ = 0, placesBought_ = 0, bought_ = 0;
};
