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

bool SceneVisit::OnTheWay() const noexcept {
    return !arrived_;
}

bool SceneVisit::Arrive() noexcept {
    const bool first = !arrived_;
    arrived_ = true;
    return first;
}

void SceneVisit::Wait(double clock, double seconds) noexcept {
    nextStep_ = clock + seconds;
}
