// Every level of the game played headless by the autopilot with car 1, one
// case per level: it is completed before its time runs out (level 1: its
// tutorial to the completion panel), and on every level with a third star
// the autopilot earns all three, so their targets are shown reachable.

#include "content/level_runs/level_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "content/levels/level_file.h"
#include "platform/engine/log.h"

namespace td::levels {
namespace {

// Every level but level 1, which has no third star, is played for all three
// stars (the runs are deterministic).
bool PlayedForThreeStars(int level) {
    return level > 1;
}

class LevelAutopilot : public ::testing::TestWithParam<int> {};

TEST_P(LevelAutopilot, CompletesTheLevelBeforeItsTimeRunsOut) {
    Debug::SetEcho(false);
    const int level = GetParam();
    const LevelRunResult r = RunLevel(level);
    std::printf(
        "level %d: %s, %d s of %d left, drift %d/%d, edge drift %d/%d, hits %d/%d, "
        "flags %d/%d, %d stars\n",
        level, r.completed ? "completed" : "not completed", r.timeLeft, r.timeLimit, r.drift,
        r.driftTarget, r.edgeDrift, r.edgeDriftTarget, r.hits, r.hitTarget, r.flags,
        r.collectTarget, r.stars);
    RecordProperty("stars", r.stars);
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.failed);
    EXPECT_GT(r.timeLeft, 0);
    if (r.collectTarget > 0) {
        EXPECT_GE(r.flags, r.collectTarget);
    }
    if (!PlayedForThreeStars(level)) return;
    EXPECT_GE(r.drift, r.driftTarget);
    EXPECT_GE(r.edgeDrift, r.edgeDriftTarget);
    if (r.hitTarget > 0) {
        EXPECT_LE(r.hits, r.hitTarget);
    }
    EXPECT_EQ(r.stars, 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAutopilot, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace td::levels
