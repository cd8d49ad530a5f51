#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"

namespace td {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, WorldPoseFollowsTheParentChain) {
    GameObject car("car"), wheel("wheel");
    car.transform().localPosition = Vec3(10, 0, 0);
    car.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    car.transform().localScale = Vec3(2);
    wheel.transform().SetParent(&car.transform());
    wheel.transform().localPosition = Vec3(0, 0, 1);
    ExpectNear(car.transform().forward(), Vec3(1, 0, 0));
    ExpectNear(wheel.transform().position(), Vec3(12, 0, 0));
    ExpectNear(car.transform().InverseTransformPoint(Vec3(12, 0, 0)), Vec3(0, 0, 1));
    wheel.transform().SetPosition(Vec3(10, 4, 0));
    ExpectNear(wheel.transform().localPosition, Vec3(0, 2, 0));
    ExpectNear(wheel.transform().lossyScale(), Vec3(2));
}

TEST(TransformTest, ReparentingKeepsTheTreeConsistentAndRefusesCycles) {
    GameObject a("a"), b("b"), c("c");
    b.transform().SetParent(&a.transform());
    c.transform().SetParent(&b.transform());
    a.transform().SetParent(&c.transform());  // would be a loop
    EXPECT_EQ(a.transform().parent(), nullptr);
    c.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().childCount(), 2);
    EXPECT_EQ(b.transform().childCount(), 0);
    EXPECT_EQ(a.transform().Find("c"), &c.transform());
    EXPECT_EQ(a.transform().GetChild(5), nullptr);
}

TEST(TransformTest, LookAtTurnsForwardOntoTheTarget) {
    GameObject cam("cam");
    cam.transform().localPosition = Vec3(0, 5, -10);
    cam.transform().LookAt(Vec3(0, 5, 0));
    ExpectNear(cam.transform().forward(), Vec3(0, 0, 1));
    cam.transform().LookAt(Vec3(10, 5, -10));
    ExpectNear(cam.transform().forward(), Vec3(1, 0, 0));
    ExpectNear(cam.transform().up(), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace td
