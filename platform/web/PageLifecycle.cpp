/*
 * Turns raw page events into pause, focus, quit and sync callbacks; paused_, focused_ and left_
 * hold the last state, so a repeated event is dropped.
 */
#include "platform/web/PageLifecycle.hpp"

namespace eng {

void PageLifecycle::Pause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (onPause) onPause(paused);
}

void PageLifecycle::Sync() {
    sinceSync_ = 0.0;
    if (onSync) onSync();
}

void PageLifecycle::Visibility(bool hidden) {
    if (left_) return;
    const bool was = paused_;
    Pause(hidden);
    if (hidden && !was) Sync();
}

void PageLifecycle::Focus(bool focused) {
    if (left_ || focused_ == focused) return;
    focused_ = focused;
    if (onFocus) onFocus(focused);
}

void PageLifecycle::PageHide() {
    if (left_) return;
    Pause(true);
    left_ = true;
    if (onQuit) onQuit();
    // Comes after onQuit, so whatever the quit handler wrote is part of this sync.
    Sync();
}

void PageLifecycle::PageShow() {
    if (!left_) return;
    left_ = false;
    Pause(false);
}

void PageLifecycle::Frame(double seconds) {
    if (left_ || paused_) return;
    // A negative step counts as zero.
    sinceSync_ += seconds > 0.0 ? seconds : 0.0;
    if (sinceSync_ >= kSyncSeconds) Sync();
}

} // namespace eng
