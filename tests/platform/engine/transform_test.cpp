/*
 * Checks the transform tree: world poses derived from parents, links kept right when children come
 * and go, and flags that pass down from ancestors. Objects are built directly, with no engine or
 * frames, so each change has to be visible as soon as the call returns. Apart from the templates
 * scene in the last test, the tests own their objects as locals and attach them through SetParent.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace td {
namespace {

// Compares per axis with a tolerance, since rotations in floats don't land on exact values.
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
    // The local (0, 0, 1) is doubled by the scale, turned by the 90 degree yaw to (2, 0, 0) and
    // moved by 10 along x, which gives 12.
    ExpectNear(wheel.transform().position(), Vec3(12, 0, 0));
    ExpectNear(car.transform().InverseTransformPoint(Vec3(12, 0, 0)), Vec3(0, 0, 1));
    wheel.transform().SetPosition(Vec3(10, 4, 0));
    // In reverse: (10, 4, 0) less the car's position is (0, 4, 0), the yaw leaves it alone, and
    // dividing by 2 gives (0, 2, 0).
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

TEST(TransformTest, ChildrenLeavingAnywhereKeepTheOthersInSiblingOrder) {
    GameObject parent("parent");
    // Declared after parent, so at the end of the test the children are freed first, while the
    // parent still exists.
    std::vector<std::unique_ptr<GameObject>> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(std::make_unique<GameObject>("k" + std::to_string(i)));
        kids.back()->transform().SetParent(&parent.transform());
    }
    kids[1]->transform().SetParent(nullptr);
    kids[4].reset();  // freed: unlinks itself
    EXPECT_EQ(parent.transform().childCount(), 4);
    EXPECT_EQ(parent.transform().GetChild(1), &kids[2]->transform());
    kids[1]->transform().SetParent(&parent.transform());  // back in, at the end
    // The order goes from k0 k2 k3 k5 k1 to k2 k3 k5 k1.
    kids[0]->transform().SetParent(nullptr);
    std::vector<std::string> names;
    for (Transform* c : parent.transform().children()) names.push_back(c->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"k2", "k3", "k5", "k1"}));
    EXPECT_EQ(parent.transform().Find("k5"), &kids[5]->transform());
    EXPECT_EQ(parent.transform().GetChild(4), nullptr);
    // Many comings and goings leave no trace.
    for (int i = 0; i < 1000; ++i) {
        // Each pass puts k2 back at the end; a link left behind would show in the count or at
        // index 3 below.
        kids[2]->transform().SetParent(nullptr);
        kids[2]->transform().SetParent(&parent.transform());
    }
    EXPECT_EQ(parent.transform().childCount(), 4);
    EXPECT_EQ(parent.transform().GetChild(3), &kids[2]->transform());
}

// activeInHierarchy is cached; every change of the chain must reach it.
TEST(TransformTest, ActiveInHierarchyFollowsActivationAndMoves) {
    GameObject root("root"), mid("mid"), leaf("leaf"), other("other");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Switched off while already inactive through root, so its own flag must be kept apart from
    // the cached result.
    leaf.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());  // its own flag
    leaf.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    other.SetActive(false);
    // Only mid is moved, yet leaf below it has to change as well.
    mid.transform().SetParent(&other.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // A template root marks its whole subtree, however it was built.
    Scene templates("templates");
    GameObject& mould = templates.CreateTemplate("mould");
    mid.transform().SetParent(&mould.transform());
    EXPECT_TRUE(leaf.isTemplate());
    mid.transform().SetParent(&root.transform());
    EXPECT_FALSE(leaf.isTemplate());
}

}  // namespace
}  // namespace td
