/*
 * Stores 1 under the configured key; an empty key stores nothing.
 */
#include "combat/PlanterraWin.hpp"

#include "core/InventorySaver.hpp"

void PlanterraWin::Set() {
    if (setKey.empty()) return;
    InventorySaver::Store().SetInt(SaveKey{setKey}, 1);
}
