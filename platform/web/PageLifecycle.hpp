#pragma once

#include <functional>

namespace eng {

// What the page's own events mean to the game. A browser tab is hidden (switched away from, screen
// off, app switcher), loses and gains the focus, and is finally left (pagehide), and a hidden tab gets
// no more frames: so the pause, with its save, runs right away from the event, and the data folder is
// written to the browser's storage after it. Repeated events bring nothing twice; leaving a page that
// was not hidden first pauses it, so the quit always follows a pause save.
class PageLifecycle {
  public:
    std::function<void(bool paused)> onPause;
    std::function<void(bool focused)> onFocus;
    std::function<void()> onQuit;
    // Writes the data folder to lasting storage (asynchronous in the browser).
    std::function<void()> onSync;

    // visibilitychange: hidden = document.hidden.
    void Visibility(bool hidden);
    // focus / blur of the window.
    void Focus(bool focused);
    // pagehide: the page is being left (closed, navigated away or put into the back-forward cache).
    void PageHide();
    // pageshow of a page that comes back from the back-forward cache: playing goes on.
    void PageShow();
    // Once a frame with the real seconds since the last: the data folder is also written every
    // kSyncSeconds while the game runs, so a tab that is killed without an event loses little.
    void Frame(double seconds);

    static constexpr double kSyncSeconds = 5.0;

    bool paused() const noexcept { return paused_; }
    bool focused() const noexcept { return focused_; }
    bool left() const noexcept { return left_; }

  private:
    void Pause(bool paused);
    void Sync();

    bool paused_ = false;
    bool focused_ = true;
    bool left_ = false;
    double sinceSync_ = 0.0;
};

} // namespace eng
