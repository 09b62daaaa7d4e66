#include "progression/ResetConfirm.hpp"

#include "combat/Player.hpp"

void ResetConfirm::Ask() {
    if (asking_ || !panel) return;
    asking_ = true;
    stoppedBefore_ = Player::gameStops;
    Player::gameStops = true; // no strike lands while the player reads
    panel->SetActive(true);
}

void ResetConfirm::Close() {
    if (!asking_) return;
    asking_ = false;
    Player::gameStops = stoppedBefore_;
    if (panel) panel->SetActive(false);
}

void ResetConfirm::Confirm() {
    if (!asking_) return;
    Close();
    // The rest that follows the reset sets the pause flag again itself.
    if (up) up->AddReset();
}

void ResetConfirm::Cancel() {
    Close();
}
