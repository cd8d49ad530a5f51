#pragma once
// FramePacer: holds the desktop loop to the display's rate where vsync does
// not take (Xvfb, some software GL drivers), instead of spinning a core at
// hundreds of frames a second. Where Present waits for the display itself,
// the pacer never waits.

#include <chrono>
#include <optional>

namespace td {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    // Frames in a row quicker than 3/4 of a refresh that mean vsync is not held.
    static constexpr int kQuickFramesToCap = 30;

    explicit FramePacer(double refreshHz);

    // After each Present, with the time it returned: how long to wait before
    // the next frame (zero while the display paces the frames).
    Clock::duration AfterPresent(Clock::time_point now);
    bool capping() const { return capping_; }
    Clock::duration period() const { return period_; }

  private:
    Clock::duration period_;
    std::optional<Clock::time_point> last_;
    Clock::time_point next_{};
    int quickFrames_ = 0;
    bool capping_ = false;
};

}  // namespace td
