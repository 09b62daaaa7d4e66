#pragma once
// The armory's part of the tutorial (conversation 18). Its first line asks for a purchase, its second
// for wearing the piece: closing the purchase pop-up while the first line shows, and putting a piece on
// while the second shows, each finish their line. The tutorial dialogue listens and moves on by one line;
// the items code does not know the dialogue.

#include "platform/engine/Event.hpp"

enum class ArmoryGuideAction {
    Bought, // the purchase pop-up was closed at line 1
    Worn,   // a piece was put on at line 2
};

// Raised only while "Guide" is 18 and "Step" is the action's line.
eng::Event<ArmoryGuideAction>& ArmoryGuideLineDone();

// Raises ArmoryGuideLineDone(action) when the stored tutorial position is at the action's line;
// true when it did.
bool FinishArmoryGuideLine(ArmoryGuideAction action);
