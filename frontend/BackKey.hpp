#pragma once
// What back (Escape, a phone's back button) does in the game: it closes the panel opened last, else the
// menu's open tab, else it leaves a game scene for the title screen. On the title screen with nothing
// open there is nothing to go back to, and the caller leaves the game.

class BackKey {
  public:
    // False when back has nothing left to do here (the title screen, nothing open).
    static bool Press();
};
