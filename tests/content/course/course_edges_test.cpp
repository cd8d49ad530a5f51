// How much a course bends near a point and where its edges run, on open
// lines and on closed loops, whose seam must read as just another joint.

#include "content/course/course_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace td::course {
namespace {

using Line = std::vector<levels::GroundPoint>;

// A circle of `points` joints round (0, 0), `degrees` apart, starting at
// `seamDegrees`; closed on its first point unless `open`.
Line Circle(float radius, int points, float seamDegrees, bool open = false) {
    Line line;
    for (int k = 0; k < points; ++k) {
        const float a = (seamDegrees + 360.0f * static_cast<float>(k) / points) * kDeg2Rad;
        line.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    if (!open) line.push_back(line.front());
    return line;
}

TEST(CourseEdges, TheBendNearASeamReachesRoundIt) {
    // 48 joints of 7.5 degrees, 7.85 m apart: 12 m either side of a joint
    // holds it and its two neighbours.
    const Line closed = Circle(60.0f, 48, 30.0f);
    const Line open = Circle(60.0f, 48, 30.0f, true);
    const float last = DistancesAlong(closed).back();
    const std::vector<float> openAlong = DistancesAlong(open);
    struct Case {
        const char* name;
        const Line& line;
        float s;
        float degrees;  // its magnitude; this circle runs to the left
    };
    const Case cases[] = {
        {"closed, at the seam", closed, 0.0f, 22.5f},
        {"closed, just before the seam", closed, last - 1.0f, 22.5f},
        {"closed, just after the seam", closed, 1.0f, 22.5f},
        {"closed, halfway round", closed, 0.5f * last, 22.5f},
        // An open line ends where it ends: nothing beyond it bends.
        {"open, at its start", open, 0.0f, 7.5f},
        {"open, at its end", open, openAlong.back(), 7.5f},
        {"open, at a joint halfway", open, openAlong[24], 22.5f},
    };
    for (const Case& c : cases) {
        const float bend = BendNear(c.line, DistancesAlong(c.line), c.s, 12.0f);
        EXPECT_NEAR(std::fabs(bend) * kRad2Deg, c.degrees, 0.01f) << c.name;
        EXPECT_LT(bend, 0.0f) << c.name << ": to the left";
    }
}

TEST(CourseEdges, AClosedLineIsMitredAtItsSeamAndAnOpenOneSquareAtItsEnds) {
    const float offset = 5.0f;
    const Line closed = Circle(60.0f, 48, 30.0f);
    const std::vector<Vec2> edge = EdgeLine(closed, offset);
    ASSERT_EQ(edge.size(), closed.size());
    EXPECT_LT(glm::length(edge.front() - edge.back()), 1e-3f) << "one point at the seam";
    // Every joint of a regular loop, the seam's too, lies the same way off.
    const float radius = glm::length(edge[10]);
    for (size_t i = 0; i < edge.size(); ++i)
        EXPECT_NEAR(glm::length(edge[i]), radius, 1e-3f) << "point " << i;

    // Open, the ends stand square to their one segment.
    const Line open = Circle(60.0f, 48, 30.0f, true);
    const std::vector<Vec2> openEdge = EdgeLine(open, offset);
    const Vec2 first(open[0].x, open[0].z), second(open[1].x, open[1].z);
    const Vec2 square = first + RightOf(glm::normalize(second - first)) * offset;
    EXPECT_LT(glm::length(openEdge.front() - square), 1e-4f);
}

TEST(CourseEdges, OnlyALineEndingOnItsStartIsClosed) {
    EXPECT_TRUE(IsClosed(Circle(60.0f, 48, 0.0f)));
    EXPECT_FALSE(IsClosed(Circle(60.0f, 48, 0.0f, true)));
    EXPECT_FALSE(IsClosed({{0, 0}, {0, 50}, {50, 50}}));
    EXPECT_FALSE(IsClosed({{0, 0}, {0, 50}, {0, 0}})) << "there and back is no loop";
}

}  // namespace
}  // namespace td::course
