#pragma once

namespace eng {

// When the window loop runs its next frame. In front of the player the game runs at the display's rate
// when presenting waits for it (vsync), else at a cap of 60 frames a second; in the background (hidden,
// minimised or without focus) at 10 at most. The schedule keeps a steady cadence, and a frame that came
// late does not bring a burst of frames to catch up. Times are seconds on any monotonic clock.
class FramePacer {
  public:
    struct Rates {
        double foreground = 60.0; // frames a second without vsync; 0 = unpaced
        double background = 10.0;
    };
    FramePacer() = default;
    explicit FramePacer(Rates rates) : rates_(rates) {}

    // The display's refresh rate when the renderer says presenting waits for it (0: no vsync). With vsync
    // a foreground frame needs no waiting of ours, unless nothing was presented (a frame without changes
    // does not wait for the display). A driver that says so but does not wait (frames presented at more
    // than twice the rate, 30 in a row) is not believed any more: the cap takes over.
    void SetVsync(double refreshHz) {
        vsyncHz_ = refreshHz > 0.0 ? refreshHz : 0.0;
        fastPresents_ = 0;
    }
    bool vsync() const noexcept { return vsyncHz_ > 0.0; }
    void SetBackground(bool background) { background_ = background; }
    bool background() const noexcept { return background_; }

    // Seconds between the starts of frames now; `presented`: the last frame was shown on the display.
    double Interval(bool presented) const;
    // Call when a frame is done at `now`; returns the seconds to wait before the next one.
    double FrameDone(double now, bool presented);

  private:
    static constexpr int kFastPresentsToDistrust = 30;

    Rates rates_;
    double vsyncHz_ = 0.0;
    bool background_ = false;
    double due_ = 0.0;  // when the next frame should start
    double last_ = 0.0; // when the last frame was done
    bool started_ = false;
    int fastPresents_ = 0;
};

} // namespace eng
