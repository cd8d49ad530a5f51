#include "physics_fixture.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics2d.h"

namespace td::testing {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayHitsNearestOnMaskSkippingTriggersWhenAsked) {
    GameObject& trigger = Box("Flag", Vec3(0, 0, 3), Vec3(1), 0.0f, true);
    trigger.tag = "Flag";
    GameObject& hidden = Box("Layer8", Vec3(0, 0, 6), Vec3(1));
    hidden.layer = 8;
    GameObject& wall = Box("Wall", Vec3(0, 0, 9), Vec3(4, 4, 1));
    wall.tag = "Edge";
    const LayerMask notLayer8 = ~LayerBit(8);

    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // null: no hit
    } cases[] = {
        {kAllLayers, QueryTriggerInteraction::Collide, 100, "Flag"},
        {kAllLayers, QueryTriggerInteraction::Ignore, 100, "Layer8"},
        {notLayer8, QueryTriggerInteraction::Ignore, 100, "Wall"},
        {notLayer8, QueryTriggerInteraction::Ignore, 8.0f, nullptr},
        {LayerBit(8), QueryTriggerInteraction::Collide, 100, "Layer8"},
        {0, QueryTriggerInteraction::Collide, 100, nullptr},
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(Vec3(0), Vec3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->gameObject->name, c.expected);
    }
    auto wallHit =
        Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100, notLayer8, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(wallHit);
    EXPECT_EQ(wallHit->tag, "Edge");
    EXPECT_NEAR(wallHit->distance, 8.5f, 1e-3f);
    EXPECT_NEAR(wallHit->point.z, 8.5f, 1e-3f);
    EXPECT_NEAR(wallHit->normal.z, -1.0f, 1e-4f);

    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->gameObject->name, "Layer8");
}

TEST_F(QueryTest, RayFromInsideACarSeesPastItAndNamesTheRoot) {
    GameObject& car = Object("Car", Vec3(0, 1, 0));
    car.AddComponent<Rigidbody>();
    GameObject& shell = Object("Shell", Vec3(0), &car.transform());
    shell.AddComponent<BoxCollider>().size = Vec3(2, 1, 4);
    GameObject& level = Object("Level", Vec3(0));
    GameObject& edge = Object("Edge", Vec3(0, 1, 10), &level.transform());
    edge.AddComponent<BoxCollider>().size = Vec3(20, 2, 1);

    auto hit = Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &edge);
    EXPECT_EQ(hit->root, &level);
    EXPECT_EQ(hit->rigidbody, nullptr);

    auto fromOutside = Physics::Raycast(Vec3(0, 1, -10), Vec3(0, 0, 1), 20);
    ASSERT_TRUE(fromOutside);
    EXPECT_EQ(fromOutside->gameObject, &shell);
    EXPECT_EQ(fromOutside->root, &car);
    EXPECT_EQ(fromOutside->rigidbody, car.GetComponent<Rigidbody>());

    auto all = Physics::RaycastAll(Vec3(0, 1, -10), Vec3(0, 0, 1), 30);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, &shell);
    EXPECT_EQ(all[1].gameObject, &edge);
}

TEST_F(QueryTest, MeshGeometryAndSphereOverlap) {
    GameObject& ramp = Object("Ramp", Vec3(0));
    auto& mesh = ramp.AddComponent<MeshCollider>();
    mesh.vertices = {Vec3(-5, 0, -5), Vec3(5, 0, -5), Vec3(5, 0, 5), Vec3(-5, 0, 5)};
    mesh.indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};  // the last triangle is broken and dropped
    mesh.MarkDirty();
    auto down = Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);

    Box("Near", Vec3(0, 1, 0), Vec3(1));
    Box("Far", Vec3(10, 1, 0), Vec3(1));
    auto near = Physics::OverlapSphere(Vec3(0, 2, 0), 1.0f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->gameObject().name, "Near");
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 0), 0.7f).size(), 2u);  // mesh and box
}

TEST_F(QueryTest, PointPicksTheSpriteButtonOnTopInItsRect) {
    GameObject& back = Object("Back", Vec3(0, 0, 0));
    back.AddComponent<BoxCollider2D>().size = Vec2(4, 4);
    GameObject& front = Object("Front", Vec3(1, 1, 0));
    front.transform().localScale = Vec3(2, 2, 1);
    front.AddComponent<BoxCollider2D>().size = Vec2(1, 1);  // 2×2 around (1, 1)
    front.layer = 5;

    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(1.5f, 1.5f))->gameObject(), &front);
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(-1.5f, 0))->gameObject(), &back);
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(1.5f, 1.5f), ~LayerBit(5))->gameObject(), &back);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2(5, 5)), nullptr);
    front.SetActive(false);
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(1.5f, 1.5f))->gameObject(), &back);

    // A copied button keeps its rectangle.
    GameObject& copy = Object::Instantiate(front);
    copy.SetActive(true);
    copy.transform().localPosition = Vec3(10, 10, 0);
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(10.9f, 10.9f))->gameObject(), &copy);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2(11.1f, 10)), nullptr);
}

}  // namespace
}  // namespace td::testing
