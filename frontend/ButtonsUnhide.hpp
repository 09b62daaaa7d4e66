#pragma once
// What one tutorial sentence lets the player use: the controls it unlocks (indexes into the dialogue's
// `buttons`) and the one whose press moves the dialogue on (0: none, the dialogue's own button does).

#include <vector>

struct ButtonsUnhide {
    std::vector<int> buttonId;
    int lastButton = 0;
};
