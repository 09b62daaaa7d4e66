#pragma once
// One scripted tutorial conversation: the sentences of tutorial step `id` in each language, and per
// sentence whether the speaker panel hides while the player acts and which controls it unlocks. Every
// per-sentence array has the same length; an empty sentence hands the controls to the player.

#include "frontend/ButtonsUnhide.hpp"

#include <string>
#include <vector>

struct Scenes {
    std::string name; // for whoever writes the conversations
    int id = 0;       // the tutorial step ("Guide") it belongs to
    std::vector<std::string> rus, eng, ua, ind;
    std::vector<bool> hideDialogue;
    std::vector<ButtonsUnhide> buttonUnhide;
    std::vector<std::string> demVoice; // voice clips by name; none are played

    // The sentences in language `languague` (1 English, 2 Ukrainian, 3 Hindi, anything else Russian).
    const std::vector<std::string>& Sentences(int languague) const {
        switch (languague) {
        case 1:
            return eng;
        case 2:
            return ua;
        case 3:
            return ind;
        default:
            return rus;
        }
    }
};
