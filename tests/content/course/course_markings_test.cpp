// The painted lines, kerbs and tyre walls of every shipped level: the paint
// stays on the course between its barriers, the tyres stand behind them.

#include "content/course/course_markings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/course/course_edges.h"
#include "content/levels/level_file.h"
#include "content/levels/shipped_levels.h"

namespace td::course {
namespace {

// Parses the shipped files afresh on each call, so a test owns its copies and can't disturb
// another's. The result keeps the order of ShippedLevelFiles, and the kerb test below leans on
// that when it takes front() as level 1.
std::vector<levels::LevelData> AllLevels() {
    std::vector<levels::LevelData> all;
    for (const auto& file : levels::ShippedLevelFiles())
        all.push_back(levels::ParseLevelFile(file.name, file.text));
    return all;
}

// Measured to the centre line, not to the course's edge, so a caller has to add half the level's
// width to its limit.
float DistanceToCourse(const levels::LevelData& level, Vec2 p) {
    return DistanceToLine(level.centreLine, p);
}

// Projects p onto each segment of the centre line and keeps the closest foot. The clamp holds the
// foot on its segment: for (0, 0) to (0, 50) and p at (3, 60) the factor 3000 / 2500 = 1.2 becomes
// 1, which gives (0, 50). The line must have a first point, and each segment a length above zero.
Vec2 NearestOnCourse(const levels::LevelData& level, Vec2 p) {
    Vec2 best(level.centreLine.front().x, level.centreLine.front().z);
    for (size_t i = 1; i < level.centreLine.size(); ++i) {
        const Vec2 a(level.centreLine[i - 1].x, level.centreLine[i - 1].z);
        const Vec2 ab = Vec2(level.centreLine[i].x, level.centreLine[i].z) - a;
        const Vec2 q = a + ab * std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        if (glm::length(p - q) < glm::length(p - best)) best = q;
    }
    return best;
}

// The sign tells the side: positive when b lies anticlockwise of a with the second axis drawn
// upwards, zero when the two are parallel. (1, 0) and (0, 1) give 1.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Two segments cross when each has its ends on opposite sides of the other. From (0, -1) to (0, 1)
// across (-1, 0) to (1, 0), d1 and d2 are -2 and 2, d3 and d4 are 2 and -2, so both products are
// negative. The comparison is strict: segments that merely touch, or lie on one line, don't count.
bool Crosses(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(b - a, q - a);
    const float d3 = Cross(q - p, a - p), d4 = Cross(q - p, b - p);
    return d1 * d2 < 0.0f && d3 * d4 < 0.0f;
}

// Past either end the clamp makes this the distance to that end point. The segment needs a length,
// as ab is divided by its own square.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    return glm::length(p -
                       (a + ab * std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f)));
}

// Tells the red stripes by vertex colour alone. White has as much green as red and fails the
// second half.
bool IsKerbRed(const MeshVertex& v) {
    return v.color.r > 0.5f && v.color.g < 0.1f;
}

TEST(CourseMarkings, PaintLiesFlatOnTheCourseInsideItsBarriers) {
    for (const levels::LevelData& level : AllLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const MeshData mesh = BuildCourseMarkings(level);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Between the barriers: the way to the centre line crosses none,
        // and no barrier stands on the paint.
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_FLOAT_EQ(v.position.y, kMarkingHeight);
            EXPECT_GT(v.normal.y, 0.99f) << "faces up";
            EXPECT_TRUE(v.material == static_cast<float>(MeshMaterial::Marking) ||
                        v.material == static_cast<float>(MeshMaterial::Plain));
            const Vec2 p(v.position.x, v.position.z);
            // The paint is inside if the straight way from here to the vertex meets no barrier.
            const Vec2 centre = NearestOnCourse(level, p);
            for (const levels::Barrier& b : level.barriers) {
                const Vec2 from(b.from.x, b.from.z), to(b.to.x, b.to.z);
                EXPECT_FALSE(Crosses(p, centre, from, to)) << "at " << p.x << ", " << p.y;
                // Crosses ignores a mere touch, so the distance to the barrier's line is checked
                // too. Paint may reach 0.2 m into the barrier's half thickness.
                EXPECT_GE(DistanceToSegment(p, from, to), kBarrierHalfThickness - 0.2f)
                    << "at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST(CourseMarkings, KerbsPaintTheBendsAndTheStraightsStayPlain) {
    // Level 1 is two straights round one corner; kerbs stripe the corner
    // and leave the straights' middles bare.
    const levels::LevelData level = AllLevels().front();
    // Three points make two segments and a single joint, so index 1 below is the corner. Another
    // shape of level 1 would need another test.
    ASSERT_EQ(level.centreLine.size(), 3u);
    const Vec2 corner(level.centreLine[1].x, level.centreLine[1].z);
    int red = 0;
    for (const MeshVertex& v : BuildCourseMarkings(level).vertices) {
        if (!IsKerbRed(v)) continue;
        ++red;
        EXPECT_LT(glm::length(Vec2(v.position.x, v.position.z) - corner), 20.0f + level.width);
    }
    // Without a count the loop above would also pass on a mesh with no red in it.
    EXPECT_GT(red, 0);
    for (const levels::LevelData& each : AllLevels()) {
        const MeshData mesh = BuildCourseMarkings(each);
        EXPECT_TRUE(std::any_of(mesh.vertices.begin(), mesh.vertices.end(), IsKerbRed))
            << "level " << each.level << " has no kerb";
    }
}

// A stadium round (0, 0): two 60 m straights along z joined by hairpins of
// 18 m radius in 7.5 degree steps, closed at the exit of the second hairpin
// as the practice course is. A half turn about (0, 0) maps it onto itself.
levels::LevelData Stadium() {
    levels::LevelData level;
    level.width = 14.0f;
    constexpr float kRadius = 18.0f, kHalfStraight = 30.0f;
    // The second pass negates both coordinates of the first, which is what makes the half turn
    // exact.
    for (float side : {1.0f, -1.0f}) {
        // z runs from -30 to 20 in steps of 10. The straight's last point, at 30, is left to the
        // hairpin's k = 0, so no point comes twice.
        for (int k = 0; k < 6; ++k)
            level.centreLine.push_back({side * kRadius, side * (-kHalfStraight + 10.0f * k)});
        // Stops at 172.5 degrees. The point at 180, (-18, 30), is the first one of the other
        // side's straight.
        for (int k = 0; k < 24; ++k) {
            const float a = 7.5f * static_cast<float>(k) * kDeg2Rad;
            level.centreLine.push_back(
                {side * kRadius * std::cos(a), side * (kHalfStraight + kRadius * std::sin(a))});
        }
    }
    // An exact copy of the first point closes the loop: 60 points and this one make 61.
    level.centreLine.push_back(level.centreLine.front());
    level.finish = {kRadius, 0.0f};  // mid straight, clear of the kerbs
    return level;
}

TEST(CourseMarkings, KerbsRunThroughTheSeamOfAClosedCourseAsThroughItsOtherBends) {
    const levels::LevelData level = Stadium();
    // The kerb's outer border is the barrier's inner face, half a thickness in from the course's
    // edge.
    const float kerbOuter = 0.5f * level.width - kBarrierHalfThickness;
    std::vector<Vec2> kerbs;
    for (const MeshVertex& v : BuildCourseMarkings(level).vertices) {
        const Vec2 p(v.position.x, v.position.z);
        const float off = DistanceToLine(level.centreLine, p);
        const bool inKerbBand = off > kerbOuter - kKerbWidth - 0.01f && off < kerbOuter + 0.01f;
        // Taking abs(p) folds both straights onto one, so the finish and the spot opposite are
        // both left out. The finish is painted on one side only, and leaving out just that side
        // would upset the matching.
        const bool atFinish = glm::length(glm::abs(p) - Vec2(level.finish.x, 0.0f)) < level.width;
        if (v.material == static_cast<float>(MeshMaterial::Plain) && inKerbBand && !atFinish)
            kerbs.push_back(p);
    }
    ASSERT_FALSE(kerbs.empty());
    // The seam at the second hairpin's exit paints what the first's exit has.
    int unmatched = 0;
    for (Vec2 p : kerbs) {
        float nearest = 1e9f;
        // q + p is the way from -p to q, so this finds the vertex closest to where the half turn
        // puts p. A kerb at (25, 30) needs one within 1 cm of (-25, -30).
        for (Vec2 q : kerbs) nearest = std::min(nearest, glm::length(q + p));
        if (nearest > 0.01f) {
            ++unmatched;
            ADD_FAILURE() << "a kerb at " << p.x << ", " << p.y << " and none at " << -p.x << ", "
                          << -p.y;
            // Five failures show the pattern; a whole unmatched kerb would flood the log.
            if (unmatched > 4) break;
        }
    }
}

TEST(CourseMarkings, TyreWallsStandBehindTheBarriersOnTheOutsideOfBends) {
    int levelsWithWalls = 0;
    for (const levels::LevelData& level : AllLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const std::vector<TyreWallPlace> places = TyreWallPlaces(level);
        levelsWithWalls += places.empty() ? 0 : 1;
        EXPECT_LT(places.size(), 400u) << "a wall at every bend's outside, not all round";
        for (const TyreWallPlace& place : places) {
            // Yaw 0 runs a section along +z and a quarter turn along +x, the same long axis the
            // section's mesh has.
            const Vec2 along(std::sin(place.yaw), std::cos(place.yaw));
            for (int s = 0; s < kStacksPerSection; ++s) {
                // Centre of stack s, measured from the section's middle: the first sits one tyre
                // radius in from the end, the next a full tyre further on.
                const float z =
                    (static_cast<float>(s) + 0.5f) * 2.0f * kTyreRadius - 0.5f * kSectionLength;
                const float clear = DistanceToCourse(level, place.at + along * z);
                // The stack's near side must clear the barrier's outer face, with 2 cm of slack.
                // Each stack is measured, since a straight section beside a curve may come closest
                // at any of them.
                EXPECT_GE(clear, 0.5f * level.width + kBarrierHalfThickness + kTyreRadius - 0.02f)
                    << "a stack at " << place.at.x << ", " << place.at.y << " reaches the course";
            }
        }
    }
    // Keeps the loop above from passing on empty lists.
    EXPECT_GE(levelsWithWalls, 25);
}

TEST(CourseMarkings, ATyreWallSectionIsARowOfStacksOnTheGround) {
    for (bool coarse : {false, true}) {
        const MeshData wall = BuildTyreWallSection(coarse);
        ASSERT_FALSE(wall.vertices.empty());
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : wall.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_NEAR(lo.y, 0.0f, 1e-4f) << coarse;
        EXPECT_NEAR(hi.z - lo.z, kSectionLength, 0.05f) << coarse;
        EXPECT_NEAR(hi.x - lo.x, 2.0f * kTyreRadius, 0.05f) << coarse;
        EXPECT_GT(hi.y, 0.6f) << "stacked about knee high";
    }
}

// Far walls are drawn with the coarse section: the library knows it as the
// stand-in, switched to by the size of one stack, with fewer triangles.
TEST(CourseMarkings, FarTyreWallsHaveACoarseStandIn) {
    MeshLibrary library;
    const int id = TyreWallMesh(library);
    ASSERT_EQ(TyreWallMesh(library), id) << "built once";
    const LibraryMesh* wall = library.Get(id);
    ASSERT_NE(wall, nullptr);
    const LibraryMesh* coarse = library.Get(wall->coarseMesh);
    ASSERT_NE(coarse, nullptr);
    EXPECT_FLOAT_EQ(wall->coarseDetail, 2.0f * kTyreRadius);
    EXPECT_LE(coarse->data.indices.size() * 3, wall->data.indices.size() * 2)
        << "a third fewer triangles or better";
}

TEST(CourseEdges, EdgesRunAsTheBarriersDo) {
    // The level files' barriers are the course's edges: each edge point of
    // the centre line moved by half the width lies on a barrier's end.
    for (const levels::LevelData& level : AllLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        for (float side : {-1.0f, 1.0f})
            for (Vec2 p : EdgeLine(level.centreLine, side * 0.5f * level.width)) {
                float nearest = 1e9f;
                for (const levels::Barrier& b : level.barriers)
                    for (levels::GroundPoint end : {b.from, b.to})
                        nearest = std::min(nearest, glm::length(p - Vec2(end.x, end.z)));
                // Checked one way only: an edge point must have a barrier's end near it, but a
                // barrier end without an edge point goes unnoticed.
                EXPECT_LT(nearest, 0.3f);
            }
    }
}

TEST(CourseEdges, BendsTurnRightPositiveAndHeadingFollowsTheLine) {
    // North, then a right-angle turn to the east (+x): a right-hand bend.
    const std::vector<levels::GroundPoint> line = {{0, 0}, {0, 50}, {50, 50}};
    const std::vector<float> along = DistancesAlong(line);
    // The corner lies 50 m along, so the window from 40 to 60 m holds the whole quarter turn.
    EXPECT_NEAR(BendNear(line, along, 50.0f, 10.0f), 0.5f * kPi, 1e-4f);
    // From 10 to 30 m there is no joint, hence exactly zero.
    EXPECT_EQ(BendNear(line, along, 20.0f, 10.0f), 0.0f);
    // The point is 2 m off the second segment and 40 m off the first, so the heading is the
    // second's, due +x.
    const Vec2 h = HeadingNear(line, {40.0f, 52.0f});
    EXPECT_NEAR(h.x, 1.0f, 1e-5f);
    EXPECT_NEAR(RightOf(Vec2(0, 1)).x, 1.0f, 1e-6f) << "right of north is +x";
}

}  // namespace
}  // namespace td::course
