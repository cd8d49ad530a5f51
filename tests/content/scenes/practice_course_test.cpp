// The practice course's shape: a straight long enough for speed to build,
// into a hairpin, and S-bends that swing left and right for transitions.

#include "content/scenes/practice_course.h"

#include <gtest/gtest.h>

#include <cmath>

namespace td::practice {
namespace {

float Heading(Vec3 a, Vec3 b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

TEST(PracticeCourse, LongStraightIntoAHairpinThenSBends) {
    const std::vector<Vec3> line = CourseLine(0.0f);
    const size_t n = line.size();
    ASSERT_GT(n, 20u);
    EXPECT_LT(glm::length(line[0] - kStart), 1e-3f);
    // Turn at each point, + to the right, and the straight from the start.
    std::vector<float> turn(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 a = line[(i + n - 1) % n], b = line[i], c = line[(i + 1) % n];
        turn[i] = std::remainder(Heading(b, c) - Heading(a, b), 2.0f * kPi);
    }
    size_t i = 1;
    while (std::abs(turn[i]) < 1e-3f) ++i;
    EXPECT_GE(glm::length(line[i] - line[0]), 250.0f) << "the straight from the start";
    // Then a hairpin: half a turn, all one way, within 80 m.
    float hairpin = 0.0f, length = 0.0f;
    for (; i < n && length < 80.0f && turn[i] < 1e-3f; ++i) {
        hairpin += turn[i];
        length += glm::length(line[(i + 1) % n] - line[i]);
    }
    EXPECT_NEAR(hairpin, -kPi, 0.05f);
    // Then bends that change direction, at least four times.
    int changes = 0;
    float last = 0.0f;
    for (; i < n; ++i) {
        if (std::abs(turn[i]) < 1e-3f) continue;
        if (last != 0.0f && (turn[i] > 0.0f) != (last > 0.0f)) ++changes;
        last = turn[i];
    }
    EXPECT_GE(changes, 4);
    // The lane fits: its edges never come within a lane of another part.
    const std::vector<Vec3> inner = CourseLine(-kLaneHalfWidth);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            const size_t apart = std::min((a + n - b) % n, (b + n - a) % n);
            if (apart < 12) continue;  // neighbours along the line
            EXPECT_GT(glm::length(inner[a] - line[b]), kLaneHalfWidth - 0.5f) << a << " " << b;
        }
}

}  // namespace
}  // namespace td::practice
