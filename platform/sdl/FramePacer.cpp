#include "platform/sdl/FramePacer.hpp"

namespace eng {

double FramePacer::Interval(bool presented) const {
    if (background_) return rates_.background > 0.0 ? 1.0 / rates_.background : 0.0;
    if (vsyncHz_ > 0.0) return presented ? 0.0 : 1.0 / vsyncHz_;
    return rates_.foreground > 0.0 ? 1.0 / rates_.foreground : 0.0;
}

double FramePacer::FrameDone(double now, bool presented) {
    if (vsyncHz_ > 0.0 && presented && !background_ && started_) {
        fastPresents_ = now - last_ < 0.5 / vsyncHz_ ? fastPresents_ + 1 : 0;
        if (fastPresents_ >= kFastPresentsToDistrust) vsyncHz_ = 0.0;
    }
    last_ = now;
    const double interval = Interval(presented);
    due_ = started_ ? due_ + interval : now + interval;
    started_ = true;
    // Behind the schedule (a slow frame, a stall): the next frame starts now and the cadence goes on from
    // there, with no run of short frames to make up.
    if (due_ < now) due_ = now;
    // Going to the background from a fast cadence, or back: the new interval counts from this frame.
    if (due_ > now + interval) due_ = now + interval;
    return due_ - now;
}

} // namespace eng
