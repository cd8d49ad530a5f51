/*
 * Checks that bodies moved in fixed steps are displayed at a pose blended between their last two
 * recorded steps. Step moves a body, records it and closes the step; Prepare then takes the blend
 * factor, and Shown reads back where the object would appear. The cases cover plain blending,
 * children, jumps and bodies no longer recorded.
 */
#include "platform/render/pose_interpolation.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"

namespace td {
namespace {

// The correction multiplies the world matrix from the left, and column 3 of the result is the
// displayed position. A null correction means the object appears where its transform puts it.
Vec3 Shown(const PoseInterpolator& poses, GameObject& object) {
    const Mat4 world = object.transform().localToWorldMatrix();
    const Mat4* fix = poses.CorrectionFor(object);
    return Vec3((fix ? *fix * world : world)[3]);
}

void Step(PoseInterpolator& poses, GameObject& body, Vec3 to) {
    body.transform().localPosition = to;
    poses.Record(body);
    poses.EndStep();
}

TEST(PoseInterpolatorTest, ShowsBodiesBetweenTheirLastTwoSteps) {
    GameObject car("Car");
    PoseInterpolator poses;
    Step(poses, car, {0, 0, 0});
    Step(poses, car, {0, 0, 1});
    for (float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
        poses.Prepare(alpha);
        const Vec3 p = Shown(poses, car);
        EXPECT_NEAR(p.z, alpha, 1e-5f) << "alpha " << alpha;
    }
}

TEST(PoseInterpolatorTest, ChildrenFollowTheirBody) {
    GameObject car("Car"), wheel("Wheel");
    wheel.transform().SetParent(&car.transform());
    wheel.transform().localPosition = {1, 0, 0};
    PoseInterpolator poses;
    Step(poses, car, {0, 0, 0});
    // Only the car is recorded. Halfway it shows at z = 1, so the wheel must shift from z = 2 to 1
    // and keep x = 1.
    Step(poses, car, {0, 0, 2});
    poses.Prepare(0.5f);
    const Vec3 p = Shown(poses, wheel);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
}

TEST(PoseInterpolatorTest, TeleportsAreShownAtOnce) {
    GameObject car("Car");
    PoseInterpolator poses;
    Step(poses, car, {0, 0, 0});
    // Plain blending would show the car at z = 25, a place it never was.
    Step(poses, car, {0, 0, 50});  // a reset far away, inside a step
    poses.Prepare(0.5f);
    EXPECT_NEAR(Shown(poses, car).z, 50.0f, 1e-4f);
    // Moved between steps by a script: shown where it is.
    car.transform().localPosition = {10, 0, 0};
    poses.Prepare(0.5f);
    EXPECT_NEAR(Shown(poses, car).x, 10.0f, 1e-4f);
}

TEST(PoseInterpolatorTest, ForgetsBodiesThatLeftTheSimulation) {
    GameObject car("Car"), other("Other");
    PoseInterpolator poses;
    Step(poses, car, {0, 0, 0});
    Step(poses, car, {0, 0, 1});
    other.transform().localPosition = {3, 0, 0};
    poses.Record(other);  // only `other` this step
    poses.EndStep();
    poses.Prepare(0.5f);
    EXPECT_EQ(poses.CorrectionFor(car), nullptr);
}

}  // namespace
}  // namespace td
