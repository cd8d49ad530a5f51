#include "platform/desktop/frame_pacer.h"

#include <cmath>

namespace td {

FramePacer::FramePacer(double refreshHz)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          1.0 / (std::isfinite(refreshHz) && refreshHz >= 20.0 ? refreshHz : 60.0)))) {}

FramePacer::Clock::duration FramePacer::AfterPresent(Clock::time_point now) {
    if (!last_) {
        last_ = now;
        return Clock::duration::zero();
    }
    const Clock::duration interval = now - *last_;
    last_ = now;
    if (!capping_) {
        quickFrames_ = interval < period_ * 3 / 4 ? quickFrames_ + 1 : 0;
        if (quickFrames_ < kQuickFramesToCap) return Clock::duration::zero();
        capping_ = true;
        next_ = now;
    }
    next_ += period_;
    // Behind (a slow frame): start again from now rather than catch up in a burst.
    if (next_ < now) next_ = now;
    return next_ - now;
}

}  // namespace td
