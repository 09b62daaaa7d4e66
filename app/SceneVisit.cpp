#include "app/SceneVisit.hpp"

SceneVisit::SceneVisit(const Rules& rules) noexcept : rules_(rules), lastVisit_(rules.first - rules.every) {}

bool SceneVisit::Due(double clock) const noexcept {
    return !away_ && clock - lastVisit_ >= rules_.every;
}

void SceneVisit::Take(double clock) noexcept {
    lastVisit_ = clock;
}

void SceneVisit::SetOff(double clock) noexcept {
    lastVisit_ = clock;
    away_ = true;
    arrived_ = false;
    nextStep_ = clock + rules_.stepGap;
}

bool SceneVisit::Step(double clock) noexcept {
    if (!away_) return false;
    // A visit that never reached its screen, or is held there, is given up.
    if (clock - lastVisit_ > rules_.giveUpAfter) {
        away_ = false;
        return false;
    }
    if (clock < nextStep_) return false; // wait for the next step
    nextStep_ = clock + rules_.stepGap;
    return true;
}

bool SceneVisit::OnTheWay() noexcept {
    // A scene that goes from under the visit (a tap that led elsewhere, a rebirth's fade) ends it:
    // kept open, it would hold every later visit off until it was given up, and one with no time
    // limit for good.
    if (!arrived_) return true;
    away_ = false;
    return false;
}

bool SceneVisit::Arrive() noexcept {
    const bool first = !arrived_;
    arrived_ = true;
    return first;
}

void SceneVisit::Wait(double clock, double seconds) noexcept {
    nextStep_ = clock + seconds;
}
