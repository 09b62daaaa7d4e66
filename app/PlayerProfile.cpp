#include "app/PlayerProfile.hpp"

const std::array<PlayerProfile, 3>& PlayerProfile::All() {
    static const std::array<PlayerProfile, 3> all{{
        // A phone in one hand: about four taps a second, a few tenths of a second to react, the points
        // spent when a level-up catches the eye, and the tent whenever it is offered.
        {.name = "casual",
         .tapsPerSecond = 4.0,
         .tapJitter = 0.35,
         .reactMin = 0.25,
         .reactMax = 0.7,
         .spendMin = 2.0,
         .spendMax = 6.0,
         .deathThinkSeconds = 1.5,
         .restWhenOffered = true,
         .restBelowPercent = 50},
        // Both thumbs, eyes on the bars.
        {.name = "keen",
         .tapsPerSecond = 8.0,
         .tapJitter = 0.25,
         .reactMin = 0.15,
         .reactMax = 0.4,
         .spendMin = 0.8,
         .spendMax = 2.5,
         .deathThinkSeconds = 1.0,
         .restWhenOffered = false,
         .restBelowPercent = 40},
        // The game's own tap-rate limit, no hesitation: the fastest the rules allow.
        {.name = "limit"},
    }};
    return all;
}

const PlayerProfile* PlayerProfile::Find(std::string_view name) {
    for (const PlayerProfile& p : All())
        if (p.name == name) return &p;
    return nullptr;
}

std::string PlayerProfile::Names() {
    std::string out;
    for (const PlayerProfile& p : All()) {
        if (!out.empty()) out += ", ";
        out += p.name;
    }
    return out;
}
