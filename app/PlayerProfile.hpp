#pragma once
// How a kind of player plays: how fast the finger taps, how long it takes to notice a new screen, how
// late the upgrade points get spent and when the tent is taken. The autoplayer follows one of these.

#include <array>
#include <string>
#include <string_view>

struct PlayerProfile {
    std::string_view name;
    double tapsPerSecond = 20.0;
    // Each gap between taps is the mean gap times 1 ± this share (uniform).
    double tapJitter = 0.0;
    // Seconds between something new on screen (start plate, death screen, full health in the tent) and
    // the finger on it.
    double reactMin = 0.0, reactMax = 0.0;
    // Seconds between upgrade points becoming spendable and the first press on a "+".
    double spendMin = 0.0, spendMax = 0.0;
    // How long the death screen is read before choosing.
    double deathThinkSeconds = 0.6;
    // Takes the rest as soon as it is offered (and health is not full); otherwise only when hurt.
    bool restWhenOffered = false;
    // Health share, in percent, below which the player counts as hurt.
    int restBelowPercent = 35;

    // casual (the default), keen and limit, in that order.
    static const std::array<PlayerProfile, 3>& All();
    // nullptr for a name that is none of them.
    static const PlayerProfile* Find(std::string_view name);
    // "casual, keen, limit", for help and error texts.
    static std::string Names();
};
