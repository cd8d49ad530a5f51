#include "platform/ui/sdf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/ui/icon.h"
#include "platform/ui/icon_atlas.h"

namespace td::sdf {
namespace {

TEST(SdfTest, RoundedBoxDistances) {
    struct Case {
        const char* what;
        Vec2 p, half;
        float radius, expected;
    };
    const Case cases[] = {
        {"centre of a square box", {0, 0}, {2, 1}, 0.0f, -1.0f},
        {"on a straight edge", {2, 0}, {2, 1}, 0.5f, 0.0f},
        {"beyond a straight edge", {3, 0}, {2, 1}, 0.5f, 1.0f},
        {"a sharp corner, outside on the diagonal", {3, 2}, {2, 1}, 0.0f, std::sqrt(2.0f)},
        // The rounded corner's arc is centred 0.5 in from both edges.
        {"a round corner, outside on the diagonal",
         {3, 2},
         {2, 1},
         0.5f,
         std::sqrt(2.0f * 1.5f * 1.5f) - 0.5f},
        {"the square corner point of a rounded box lies outside",
         {2, 1},
         {2, 1},
         0.5f,
         std::sqrt(0.5f) - 0.5f},
        // A radius past half the short side is held to it: a pill, whose end is a half circle.
        {"pill end", {2.0f, 0.0f}, {2, 1}, 100.0f, 0.0f},
        {"pill end on the diagonal",
         {1.0f + std::sqrt(0.5f), std::sqrt(0.5f)},
         {2, 1},
         100.0f,
         0.0f},
        {"negative radius is square", {3, 2}, {2, 1}, -1.0f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(RoundedBox(c.p, c.half, c.radius), c.expected, 1e-4f);
    }
}

TEST(SdfTest, PolygonSignDoesNotDependOnWinding) {
    const std::array<Vec2, 3> ccw{Vec2{0, 0}, Vec2{2, 0}, Vec2{0, 2}};
    const std::array<Vec2, 3> cw{Vec2{0, 0}, Vec2{0, 2}, Vec2{2, 0}};
    for (const auto& tri : {ccw, cw}) {
        EXPECT_NEAR(Polygon({0.5f, 0.5f}, tri), -0.5f, 1e-5f);
        EXPECT_NEAR(Polygon({-1.0f, 1.0f}, tri), 1.0f, 1e-5f);
        EXPECT_NEAR(Polygon({2.0f, 2.0f}, tri), std::sqrt(2.0f), 1e-5f);
    }
    // A concave L: its notch is outside.
    const std::array<Vec2, 6> l{Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 1},
                                Vec2{1, 1}, Vec2{1, 2}, Vec2{0, 2}};
    EXPECT_GT(Polygon({1.5f, 1.5f}, l), 0.0f);
    EXPECT_LT(Polygon({0.5f, 1.5f}, l), 0.0f);
}

TEST(SdfTest, StarTipsAndDents) {
    // Tip up at the outer radius, the dents between tips at the inner one.
    EXPECT_NEAR(Star({0, 1}, {0, 0}, 1.0f, 0.4f, 5), 0.0f, 1e-5f);
    const float dent = 0.5f * kPi + kPi / 5.0f;
    EXPECT_NEAR(Star(0.4f * Vec2(std::cos(dent), std::sin(dent)), {0, 0}, 1.0f, 0.4f, 5), 0.0f,
                1e-5f);
    EXPECT_LT(Star({0, 0}, {0, 0}, 1.0f, 0.4f, 5), -0.3f);
    EXPECT_GT(Star({0, -0.9f}, {0, 0}, 1.0f, 0.4f, 5), 0.0f);  // between the two lower tips
}

TEST(SdfTest, ArcCoversItsSweepWithRoundEnds) {
    // A quarter ring from +x to +y, radius 1, width 0.2.
    EXPECT_NEAR(Arc({0.0f, 1.0f}, {0, 0}, 1.0f, 0.2f, 0.0f, 0.5f * kPi), -0.1f, 1e-5f);
    EXPECT_NEAR(Arc({std::sqrt(0.5f), std::sqrt(0.5f)}, {0, 0}, 1.0f, 0.2f, 0.0f, 0.5f * kPi),
                -0.1f, 1e-5f);
    // Outside the sweep the distance is to the nearer end's cap.
    EXPECT_NEAR(Arc({0.0f, -1.0f}, {0, 0}, 1.0f, 0.2f, 0.0f, 0.5f * kPi), std::sqrt(2.0f) - 0.1f,
                1e-5f);
    EXPECT_NEAR(Arc({-1.0f, 0.0f}, {0, 0}, 1.0f, 0.2f, 0.0f, 0.5f * kPi), std::sqrt(2.0f) - 0.1f,
                1e-5f);
    // A sweep that crosses the -pi/pi seam.
    EXPECT_LT(Arc({-1.0f, 0.0f}, {0, 0}, 1.0f, 0.2f, 0.5f * kPi, 1.5f * kPi), 0.0f);
}

TEST(SdfTest, CoverageIsHalfOnTheEdge) {
    EXPECT_FLOAT_EQ(Coverage(0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Coverage(-2.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Coverage(2.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Coverage(0.25f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(Coverage(-0.1f, 0.0f), 1.0f);
}

TEST(SdfTest, EveryIconHasInkAndStaysInsideItsCell) {
    const IconAtlas atlas;
    constexpr int kCell = IconAtlas::kCell;
    for (int i = 1; i < static_cast<int>(IconKind::Count); ++i) {
        const auto kind = static_cast<IconKind>(i);
        SCOPED_TRACE(std::string(IconName(kind)));
        EXPECT_NE(IconName(kind), "None");
        const int x0 = (i % IconAtlas::kColumns) * kCell, y0 = (i / IconAtlas::kColumns) * kCell;
        int inside = 0;
        float borderMin = 1e9f;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const float d =
                    IconAtlas::Decode(atlas.pixels()[(y0 + y) * atlas.width() + x0 + x]);
                if (d < 0.0f) ++inside;
                if (x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1)
                    borderMin = std::min(borderMin, d);
            }
        // A real shape, not a dot or a filled cell.
        EXPECT_GT(inside, kCell * kCell / 20);
        EXPECT_LT(inside, kCell * kCell * 3 / 4);
        // Clear of the cell's border, so a neighbour never bleeds in when filtered.
        EXPECT_GT(borderMin, 1.5f);
    }
    EXPECT_EQ(IconName(IconKind::Count), "None");
}

TEST(SdfTest, EmptyStarIsTheFilledStarsRim) {
    // Its centre is empty, its tips inked; the filled star inks both.
    EXPECT_GT(IconDistance(IconKind::StarEmpty, {0.0f, 0.0f}), 0.0f);
    EXPECT_LT(IconDistance(IconKind::Star, {0.0f, 0.0f}), 0.0f);
    EXPECT_LT(IconDistance(IconKind::StarEmpty, {0.0f, 0.85f}), 0.0f);
    // The two arrows mirror each other.
    EXPECT_FLOAT_EQ(IconDistance(IconKind::ArrowLeft, {-0.5f, 0.1f}),
                    IconDistance(IconKind::ArrowRight, {0.5f, 0.1f}));
}

}  // namespace
}  // namespace td::sdf
