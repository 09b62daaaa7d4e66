#pragma once
// The clock of an autoplayer's visit from the battle to another scene: when the next visit is due, the
// pace of its taps once there, the wait while the scene fades over, and the moment a visit that never
// reached its screen, or is held there, is given up. When a visit is worth it and what it does on
// arrival stay with the player that makes it.

#include <limits>

class SceneVisit {
  public:
    static constexpr double kFadeIn = 1.2; // a scene's fade-in: its cover takes the taps until it is done
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    struct Rules {
        double first = 0.0;          // seconds of play before the first visit
        double every = 0.0;          // seconds of play from one visit's start to the next one's
        double giveUpAfter = kNever; // a visit still going this long after it set off is given up
        double stepGap = 0.6;        // seconds between two taps of a visit
    };

    explicit SceneVisit(const Rules& rules) noexcept;

    // In battle: true when no visit is under way and the next one is due.
    bool Due(double clock) const noexcept;
    // The visit's moment is taken: the next one is due a whole `every` later, whether or not this one
    // sets off (a look that found nothing to do counts as a visit).
    void Take(double clock) noexcept;
    // It sets off now (its moment taken): on the way to the scene, the first step a gap later.
    void SetOff(double clock) noexcept;

    // Outside the battle, each frame: true when a step of the visit is due now (the next one then comes
    // a gap later). False when no visit is under way, when it is given up now, or while it waits for its
    // step: the caller then answers away().
    bool Step(double clock) noexcept;
    // At a step, with the visit's scene not there: true while it is still fading over. Once the visit
    // has arrived, a scene that has gone ends the visit and this is false.
    bool OnTheWay() noexcept;
    // At a step, with the scene there: true on arriving (the caller lets the fade-in pass first).
    bool Arrive() noexcept;
    // The next step comes `seconds` after `clock` instead of a gap.
    void Wait(double clock, double seconds) noexcept;
    // The visit goes on to another scene: on the way again.
    void Travel() noexcept { arrived_ = false; }
    // The visit is over (the caller takes the player back to battle).
    void End() noexcept { away_ = false; }

    // On a visit, or on the way there.
    bool away() const noexcept { return away_; }

  private:
    Rules rules_;
    double lastVisit_;
    double nextStep_ = 0.0;
    bool away_ = false;
    bool arrived_ = false;
};
