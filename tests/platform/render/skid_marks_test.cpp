/*
 * Feeds wheel samples to the skid mark buffer and checks the quads it lays. A sliding, grounded
 * wheel starts a mark with its first sample and adds one quad with each further one; grip ends the
 * mark. Quads go into a ring of fixed capacity, and TakeChanges reports the slots written since
 * the previous call. Tracks are kept apart by car address and wheel index.
 */
#include "platform/render/skid_marks.h"

#include <gtest/gtest.h>

namespace td {
namespace {

WheelTrack Wheel(Vec3 at, float slip, bool grounded = true) {
    WheelTrack w;
    w.grounded = grounded;
    w.contactPoint = at;
    w.sidewaysSlip = slip;
    return w;
}

// Its address identifies the car and the value plays no part, which is why otherCar can also be 0.
const int kCar = 0;

TEST(SkidMarksTest, SlidingWheelLaysJoinedQuadsOnTheGround) {
    SkidMarks marks;
    // Eleven samples give ten quads, since the first has nothing to join to. The negative slip
    // shows that the direction of the slide does not matter.
    for (int i = 0; i < 11; ++i) marks.Sample(&kCar, 0, Wheel({0, 0, i * 0.5f}, -0.6f), 0.2f);
    ASSERT_EQ(marks.quadCount(), 10);
    const auto& v = marks.vertices();
    for (int q = 0; q < 10; ++q) {
        // Each quad starts where the previous one ended: one unbroken mark.
        if (q > 0) {
            // Vertices 0 and 1 form a quad's starting edge, 3 and 2 its ending edge on the same
            // sides, so 0 meets the previous 3 and 1 the previous 2.
            EXPECT_EQ(v[q * 4 + 0].position, v[(q - 1) * 4 + 3].position);
            EXPECT_EQ(v[q * 4 + 1].position, v[(q - 1) * 4 + 2].position);
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(v[q * 4 + k].position.y, SkidMarks::kLift, 1e-5f);
            EXPECT_GT(v[q * 4 + k].alpha, 0.0f);
        }
        EXPECT_NEAR(glm::distance(v[q * 4].position, v[q * 4 + 1].position), 0.2f, 1e-4f);
    }
}

struct NoMarkCase {
    const char* name;
    float slip;
    bool grounded;
};

class SkidMarksNoMarkTest : public ::testing::TestWithParam<NoMarkCase> {};

TEST_P(SkidMarksNoMarkTest, LeavesTheRoadClean) {
    SkidMarks marks;
    for (int i = 0; i < 10; ++i)
        marks.Sample(&kCar, 0, Wheel({0, 0, i * 0.5f}, GetParam().slip, GetParam().grounded), 0.2f);
    EXPECT_EQ(marks.quadCount(), 0);
}

// A slip of exactly 0.25 leaves nothing, so a mark needs more than the threshold.
INSTANTIATE_TEST_SUITE_P(
    Wheels, SkidMarksNoMarkTest,
    ::testing::Values(NoMarkCase{"Rolling", 0.05f, true},
                      NoMarkCase{"AtTheSlideThreshold", 0.25f, true},
                      NoMarkCase{"SlidingInTheAir", 0.9f, false},
                      NoMarkCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// What the renderer uploads: exactly the quads written since it last asked,
// wrapping with the ring.
TEST(SkidMarksTest, ChangesAreTheQuadsWrittenSinceTheLastTake) {
    SkidMarks marks;
    float z = 0.0f;
    // z is captured by reference, so successive calls continue one unbroken mark and each sample
    // after the very first adds a quad.
    auto slide = [&](int quads) {
        for (int i = 0; i < quads; ++i)
            marks.Sample(&kCar, 0, Wheel({0, 0, z += 0.5f}, 0.6f), 0.2f);
    };
    slide(1);  // the first sample only starts the mark
    EXPECT_EQ(marks.TakeChanges().count, 0);
    slide(5);
    SkidMarks::QuadRun run = marks.TakeChanges();
    EXPECT_EQ(run.first, 0);
    EXPECT_EQ(run.count, 5);
    EXPECT_EQ(marks.TakeChanges().count, 0);  // nothing new
    slide(SkidMarks::kCapacity - 2);          // round the ring to 3 past its start
    run = marks.TakeChanges();
    EXPECT_EQ(run.first, 5);
    EXPECT_EQ(run.count, SkidMarks::kCapacity - 2);
    // The last run began at slot 5 and wrote kCapacity - 2 quads, so writing resumes at slot 3.
    // The count is capped at the capacity, and a run that long covers the whole ring wherever it
    // starts.
    slide(SkidMarks::kCapacity + 7);  // more than the ring: all of it, once
    run = marks.TakeChanges();
    EXPECT_EQ(run.first, 3);
    EXPECT_EQ(run.count, SkidMarks::kCapacity);
}

TEST(SkidMarksTest, AGripPauseStartsANewMark) {
    SkidMarks marks;
    marks.Sample(&kCar, 0, Wheel({0, 0, 0}, 0.6f), 0.2f);
    marks.Sample(&kCar, 0, Wheel({0, 0, 1}, 0.6f), 0.2f);
    marks.Sample(&kCar, 0, Wheel({0, 0, 2}, 0.0f), 0.2f);  // grip
    marks.Sample(&kCar, 0, Wheel({0, 0, 3}, 0.6f), 0.2f);  // new mark starts here
    EXPECT_EQ(marks.quadCount(), 1);
    marks.Sample(&kCar, 0, Wheel({0, 0, 4}, 0.6f), 0.2f);
    ASSERT_EQ(marks.quadCount(), 2);
    // Vertex 4 opens the second quad. It lies at z = 3, so nothing bridges the gap from the grip
    // sample at z = 2.
    EXPECT_NEAR(marks.vertices()[4].position.z, 3.0f, 1e-5f);
}

TEST(SkidMarksTest, WheelsKeepTheirOwnTracks) {
    SkidMarks marks;
    const int otherCar = 0;
    for (int i = 0; i < 3; ++i) {
        marks.Sample(&kCar, 2, Wheel({-1, 0, float(i)}, 0.6f), 0.2f);
        marks.Sample(&otherCar, 2, Wheel({5, 0, float(i)}, 0.6f), 0.2f);
    }
    ASSERT_EQ(marks.quadCount(), 4);
    for (int q = 0; q < 4; ++q) {
        const float x = marks.vertices()[q * 4].position.x;
        const float x2 = marks.vertices()[q * 4 + 3].position.x;
        EXPECT_NEAR(x, x2, 0.21f) << "a quad joins two different wheels";
    }
}

TEST(SkidMarksTest, TheRingOverwritesTheOldestMarks) {
    SkidMarks marks;
    const int extra = 10;
    // The loop takes kCapacity + 11 samples and so writes kCapacity + 10 quads. Quad number
    // kCapacity, counted from 0, wraps to slot 0 and starts at z = kCapacity * 0.5.
    for (int i = 0; i <= SkidMarks::kCapacity + extra; ++i)
        marks.Sample(&kCar, 0, Wheel({0, 0, i * 0.5f}, 0.6f), 0.2f);
    EXPECT_EQ(marks.quadCount(), SkidMarks::kCapacity);
    EXPECT_EQ(marks.vertices().size(), static_cast<size_t>(SkidMarks::kCapacity) * 4);
    // Slot 0 now holds one of the newest quads.
    EXPECT_NEAR(marks.vertices()[0].position.z, SkidMarks::kCapacity * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace td
