#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace td {
namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// Presents `frames` frames that take `work` each, sleeping as told; returns
// the last wait.
struct Loop {
    FramePacer pacer{60.0};
    Clock::time_point now{};
    Clock::duration lastWait{};
    void Run(int frames, Clock::duration work) {
        for (int i = 0; i < frames; ++i) {
            now += work;
            lastWait = pacer.AfterPresent(now);
            EXPECT_GE(lastWait.count(), 0);
            now += lastWait;
        }
    }
};

TEST(FramePacer, NeverWaitsWhileTheDisplayPacesTheFrames) {
    Loop loop;
    loop.Run(300, loop.pacer.period());  // Present blocked for each refresh
    EXPECT_FALSE(loop.pacer.capping());
    EXPECT_EQ(loop.lastWait.count(), 0);
    // A burst of quick frames shorter than the threshold is not enough.
    loop.Run(FramePacer::kQuickFramesToCap - 1, milliseconds(2));
    loop.Run(1, loop.pacer.period());
    loop.Run(FramePacer::kQuickFramesToCap - 1, milliseconds(2));
    EXPECT_FALSE(loop.pacer.capping());
}

TEST(FramePacer, HoldsUnpacedFramesToTheRefreshRate) {
    Loop loop;
    loop.Run(FramePacer::kQuickFramesToCap + 1, milliseconds(2));
    ASSERT_TRUE(loop.pacer.capping());
    const Clock::time_point start = loop.now;
    loop.Run(60, milliseconds(2));
    const double seconds = std::chrono::duration<double>(loop.now - start).count();
    EXPECT_NEAR(seconds, 1.0, 0.02);  // sixty frames a second, not five hundred
}

TEST(FramePacer, ASlowFrameIsNotMadeUpWithABurst) {
    Loop loop;
    loop.Run(FramePacer::kQuickFramesToCap + 1, milliseconds(2));
    loop.Run(1, milliseconds(200));
    EXPECT_EQ(loop.lastWait.count(), 0);
    loop.Run(1, milliseconds(2));
    EXPECT_GT(loop.lastWait, milliseconds(10));  // a whole period again, no catching up
}

TEST(FramePacer, AnUnknownRateCountsAsSixtyHertz) {
    for (double hz : {0.0, -5.0, 1e-9})
        EXPECT_EQ(FramePacer(hz).period(), FramePacer(60.0).period());
}

}  // namespace
}  // namespace td
