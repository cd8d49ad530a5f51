/*
 * Checks that the Debug sink keeps level and text and drops its oldest lines at a cap. The sink is
 * static, so each test silences the echo and clears it first.
 */
#include "platform/engine/log.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(LogTest, SinkKeepsLevelsAndText) {
    Debug::SetEcho(false);
    Debug::Clear();
    Debug::Log("engine started");
    Debug::LogWarning("low fuel");
    Debug::LogError("no life to play game");
    ASSERT_EQ(Debug::Lines().size(), 3u);
    EXPECT_EQ(Debug::Lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(Debug::Contains("no life"));
    EXPECT_FALSE(Debug::Contains("crash"));
}

TEST(LogTest, SinkIsCappedToTheNewestLines) {
    Debug::SetEcho(false);
    Debug::Clear();
    // Measured as a difference, so drops counted before this test do not matter.
    long long droppedBefore = Debug::DroppedLines();
    for (int i = 0; i < 50000; ++i) Debug::Log("line " + std::to_string(i));
    EXPECT_LE(Debug::Lines().size(), 20000u);
    EXPECT_GE(Debug::Lines().size(), 18000u);
    EXPECT_EQ(Debug::Lines().back().text, "line 49999");
    EXPECT_EQ(Debug::DroppedLines() - droppedBefore,
              50000 - static_cast<long long>(Debug::Lines().size()));
    Debug::Clear();
}

}  // namespace
}  // namespace td
