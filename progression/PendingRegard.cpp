/*
 * On start, activates the panel if levels are owed, leaving payment to NewLevelShow::OnEnable.
 */
#include "progression/PendingRegard.hpp"

#include "progression/NewLevelShow.hpp"

void PendingRegard::Start() {
    if (panel && NewLevelShow::Pending()) panel->SetActive(true);
}
