/*
 * Switches a timed ward on and off; UseUlt cancels any pending stop first, so an earlier timer
 * cannot end a renewed ward.
 */
#include "progression/WhiteReborn.hpp"

#include "combat/Sfx.hpp"

bool WhiteReborn::UseUlt() {
    if (!player || player->rebornIndex <= 0) return false;
    player->reborn = true;
    PlaySfx("WhiteUlt");
    if (reborn) reborn->SetActive(true);
    CancelInvoke();
    Invoke([this] { StopIt(); }, kWard);
    return true;
}

void WhiteReborn::StopIt() {
    CancelInvoke();
    if (reborn) reborn->SetActive(false);
    if (player) player->reborn = false;
}
