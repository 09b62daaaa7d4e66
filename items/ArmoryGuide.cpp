/*
 * Compares the stored tutorial position with an action and raises a shared event when they match.
 * The position is only read here, so moving on is left to the listeners.
 */
#include "items/ArmoryGuide.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "items/ItemsKeys.hpp"

namespace {

constexpr int kConversation = 18;

int LineOf(ArmoryGuideAction action) {
    return action == ArmoryGuideAction::Bought ? 1 : 2;
}

} // namespace

eng::Event<ArmoryGuideAction>& ArmoryGuideLineDone() {
    // Created on the first call, so listeners can be added at any point of start-up.
    static eng::Event<ArmoryGuideAction> done;
    return done;
}

bool FinishArmoryGuideLine(ArmoryGuideAction action) {
    const InventorySaver& inv = InventorySaver::Store();
    if (inv.GetInt(CombatKeys::Guide, 0) != kConversation || inv.GetInt(ItemsKeys::Step, 0) != LineOf(action))
        return false;
    ArmoryGuideLineDone().Invoke(action);
    return true;
}
