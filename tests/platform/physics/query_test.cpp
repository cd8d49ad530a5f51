/*
 * Checks the scene queries: single and full raycasts, sphere overlap and the 2D point pick. The
 * tests place shapes at known positions, mostly without stepping the world, so a query must see
 * objects as they were just created or changed. Expected hits are worked out from face positions,
 * and tables of cases cover masks, triggers, ranges, slab sizes and turned boxes. A ray that
 * starts inside a box passes out of it without a hit, and several tests build on that.
 */
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics2d.h"

namespace td::testing {
namespace {

using QueryTest = PhysicsTest;

// The three boxes stand in line along +Z with near faces at 2.5, 5.5 and 8.5. Each case removes
// candidates by mask, trigger setting or range, and the nearest one left must be the hit.
TEST_F(QueryTest, RayHitsNearestOnMaskSkippingTriggersWhenAsked) {
    GameObject& trigger = Box("Flag", Vec3(0, 0, 3), Vec3(1), 0.0f, true);
    trigger.tag = "Flag";
    GameObject& hidden = Box("Layer8", Vec3(0, 0, 6), Vec3(1));
    hidden.layer = 8;
    GameObject& wall = Box("Wall", Vec3(0, 0, 9), Vec3(4, 4, 1));
    wall.tag = "Edge";
    const LayerMask notLayer8 = ~LayerBit(8);

    // Ignoring triggers turns Flag into Layer8, and masking out layer 8 as well leaves Wall. A
    // range of 8 stops short of the wall's face at 8.5, and an empty mask hits nothing.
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
        // The direction has length 2 on purpose. Were the range counted in direction lengths, 8
        // would reach 16 units and hit the wall in the case that expects nothing.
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
    // Measured to the near face: the centre at 9 less half the thickness of 1.
    EXPECT_NEAR(wallHit->distance, 8.5f, 1e-3f);
    EXPECT_NEAR(wallHit->point.z, 8.5f, 1e-3f);
    EXPECT_NEAR(wallHit->normal.z, -1.0f, 1e-4f);

    Physics::SetQueriesHitTriggers(false);
    // This call names no trigger setting and so follows the switch above: Flag is passed and
    // Layer8 is next.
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

    // The origin is the centre of the car's own shell, which must not be reported.
    auto hit = Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &edge);
    // The root is the topmost parent of the object hit, whether or not it has a Rigidbody: Level
    // here has none, Car below has one.
    EXPECT_EQ(hit->root, &level);
    EXPECT_EQ(hit->rigidbody, nullptr);

    auto fromOutside = Physics::Raycast(Vec3(0, 1, -10), Vec3(0, 0, 1), 20);
    ASSERT_TRUE(fromOutside);
    EXPECT_EQ(fromOutside->gameObject, &shell);
    EXPECT_EQ(fromOutside->root, &car);
    EXPECT_EQ(fromOutside->rigidbody, car.GetComponent<Rigidbody>());

    // The ray runs from z = -10 to 20 and meets the shell at -2 and the edge at 9.5. The results
    // are expected nearest first.
    auto all = Physics::RaycastAll(Vec3(0, 1, -10), Vec3(0, 0, 1), 30);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, &shell);
    EXPECT_EQ(all[1].gameObject, &edge);
}

// A wheel's ray onto ground of any size lands on the face itself: an
// approximate ray-versus-box test drifts with the box's size and, on a few
// kilometres of ground, misses it and leaves the car without contact.
TEST_F(QueryTest, RayDownLandsOnTheTopOfGroundOfAnySize) {
    const float sides[] = {10, 400, 4000, 10000, 40000};
    std::vector<GameObject*> slabs;
    for (int i = 0; i < 5; ++i)  // each top 20 m above the one before: one slab in reach
        slabs.push_back(&Box("Slab" + std::to_string(i), Vec3(0, 20.0f * i - 0.5f, 0),
                             Vec3(sides[i], 1, sides[i])));
    // Fractions stay below 0.5, so each start is above the slab. On the 40000 m side, 0.3 gives x
    // = 12000.
    const Vec2 offsets[] = {{0, 0}, {0.3f, -0.2f}, {-0.2f, 0.3f}};  // fractions of the side
    for (int i = 0; i < 5; ++i)
        for (Vec2 offset : offsets) {
            const float top = 20.0f * i;
            // Starting 0.5 above the top with a range of 1, the ray ends 0.5 below it, far from
            // the other slabs. For slab 2 it runs from y = 40.5 to 39.5.
            const Vec3 from(offset.x * sides[i], top + 0.5f, offset.y * sides[i]);
            const std::string where = "side " + std::to_string(sides[i]) + " at (" +
                                      std::to_string(from.x) + ", " + std::to_string(from.z) + ")";
            auto hit = Physics::Raycast(from, Vec3(0, -1, 0), 1.0f);
            ASSERT_TRUE(hit) << where;
            EXPECT_EQ(hit->gameObject, slabs[i]) << where;
            EXPECT_NEAR(hit->point.y, top, 1e-3f) << where;
            // At x = 12000 neighbouring float values are about 0.001 apart, so this tolerance
            // leaves room for hardly more than one rounding step.
            EXPECT_NEAR(hit->point.x, from.x, 1e-3f) << where;
            EXPECT_NEAR(hit->point.z, from.z, 1e-3f) << where;
            EXPECT_NEAR(hit->distance, 0.5f, 1e-3f) << where;
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f) << where;
            // One entry per box: the face where the ray would leave isn't listed as a second hit.
            EXPECT_EQ(Physics::RaycastAll(from, Vec3(0, -1, 0), 1.0f).size(), 1u) << where;
        }
}

// A turned box, alone and as a child of a car's body: rays enter through the
// face they reach, at its true place, with its turned normal.
TEST_F(QueryTest, RayEntersATurnedBoxThroughTheFaceItReaches) {
    const Quat turn = QuatFromEuler(Vec3(20, 35, -30));
    const Vec3 centre(3, 2, -4);
    GameObject& lone = Object("Lone", centre);
    lone.transform().localRotation = turn;
    lone.AddComponent<BoxCollider>().size = Vec3(4, 2, 6);
    // The same box 100 m along, on a body whose origin is beside the box.
    const Vec3 away(100, 0, 0);
    // The car's origin is 5 m along Z from the box and the shell's local offset of -5 undoes that,
    // so the shell is centred exactly at centre + away. A query that ignored the offset between
    // body and shape would miss it.
    GameObject& car = Object("Car", centre + away + Vec3(0, 0, 5));
    auto& body = car.AddComponent<Rigidbody>();
    body.isKinematic = true;
    GameObject& shell = Object("Shell", Vec3(0, 0, -5), &car.transform());
    shell.transform().localRotation = turn;
    shell.AddComponent<BoxCollider>().size = Vec3(4, 2, 6);

    // The box reaches 2, 1 and 3 from its centre. In the second case the ray crosses the height of
    // the top at x = 2.5, still outside, and enters through the side at x = 2, y = 0.5. It has
    // gone 1 along both axes by then, so the distance is √2 although the direction isn't of unit
    // length.
    struct Case {
        Vec3 from, direction;  // in the box's frame
        Vec3 point, normal;    // null normal: no hit
        float distance;
    } cases[] = {
        {Vec3(0, 3, 0.5f), Vec3(0, -1, 0), Vec3(0, 1, 0.5f), Vec3(0, 1, 0), 2.0f},
        {Vec3(3, 1.5f, 0.7f), Vec3(-1, -1, 0), Vec3(2, 0.5f, 0.7f), Vec3(1, 0, 0), std::sqrt(2.0f)},
        {Vec3(-1, 0.2f, -9), Vec3(0, 0, 1), Vec3(-1, 0.2f, -3), Vec3(0, 0, -1), 6.0f},
        {Vec3(0, 1.2f, -9), Vec3(0, 0, 1), Vec3(0), Vec3(0), 0.0f},  // passes over the top
        {Vec3(0.5f, 0, 0), Vec3(1, 0, 0), Vec3(0), Vec3(0), 0.0f},   // from inside
        {Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(0), Vec3(0), 0.0f},      // from the face, outward
    };
    for (GameObject* box : {&lone, &shell}) {
        // Both boxes have the same size and turn, so one table serves for both, moved to each
        // centre.
        const Vec3 at = box == &lone ? centre : centre + away;
        for (const Case& c : cases) {
            // Points are turned and then shifted into the world, while directions and normals are
            // just turned.
            const Vec3 from = at + turn * c.from;
            auto hit = Physics::Raycast(from, turn * c.direction, 20.0f);
            const std::string what = box->name + " from " + std::to_string(c.from.x) + ", " +
                                     std::to_string(c.from.y) + ", " + std::to_string(c.from.z);
            // A zero normal marks the cases where the ray must miss.
            if (c.normal == Vec3(0)) {
                EXPECT_FALSE(hit) << what;
                continue;
            }
            ASSERT_TRUE(hit) << what;
            EXPECT_EQ(hit->gameObject, box) << what;
            EXPECT_LT(glm::length(hit->point - (at + turn * c.point)), 1e-4f) << what;
            EXPECT_LT(glm::length(hit->normal - turn * c.normal), 1e-5f) << what;
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << what;
        }
    }
}

// The car's own body holds the sensing rays' origin: they see what lies past it.
TEST_F(QueryTest, RayFromInsideABoxSeesOnlyWhatLiesPastIt) {
    GameObject& block = Box("Block", Vec3(0, 0, 0), Vec3(2, 2, 2));
    GameObject& wall = Box("Wall", Vec3(0, 0, 6), Vec3(4, 4, 1));
    // Three starts inside the block, two of them 0.01 from a face: one just before leaving, the
    // other just after the rear face.
    for (Vec3 from : {Vec3(0), Vec3(0.9f, -0.9f, 0.99f), Vec3(0, 0, -0.99f)}) {
        auto hit = Physics::Raycast(from, Vec3(0, 0, 1), 20.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject, &wall);
        // The wall's near face is at 5.5, so a start at z = 0.99 gives 4.51 and one at -0.99 gives
        // 6.49.
        EXPECT_NEAR(hit->distance, 5.5f - from.z, 1e-4f);
        auto all = Physics::RaycastAll(from, Vec3(0, 0, 1), 20.0f);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].gameObject, &wall);
    }
    // From behind, the block comes first and then the wall.
    auto all = Physics::RaycastAll(Vec3(0, 0, -5), Vec3(0, 0, 1), 20.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, &block);
    // From z = -5 the block's face at -1 is 4 away, and the wall's at 5.5 is 10.5 away.
    EXPECT_NEAR(all[0].distance, 4.0f, 1e-4f);
    EXPECT_EQ(all[1].gameObject, &wall);
    EXPECT_NEAR(all[1].distance, 10.5f, 1e-4f);
}

TEST_F(QueryTest, MeshGeometryAndSphereOverlap) {
    GameObject& ramp = Object("Ramp", Vec3(0));
    auto& mesh = ramp.AddComponent<MeshCollider>();
    mesh.vertices = {Vec3(-5, 0, -5), Vec3(5, 0, -5), Vec3(5, 0, 5), Vec3(-5, 0, 5)};
    // The order 0, 2, 1 makes the triangle's normal point up, as the ray check below expects.
    // Index 99 is past the four vertices, and the two good triangles must survive beside it.
    mesh.indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};  // the last triangle is broken and dropped
    // Called once both arrays are filled, so the collider is marked after the last change to its
    // geometry.
    mesh.MarkDirty();
    auto down = Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);

    Box("Near", Vec3(0, 1, 0), Vec3(1));
    Box("Far", Vec3(10, 1, 0), Vec3(1));
    // The sphere reaches down to y = 1 and overlaps the near box, whose top is at 1.5. The mesh at
    // y = 0 is out of reach, and Far begins at x = 9.5.
    auto near = Physics::OverlapSphere(Vec3(0, 2, 0), 1.0f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->gameObject().name, "Near");
    // Centred on the mesh's plane, and the box's underside at 0.5 lies within the radius of 0.7.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 0), 0.7f).size(), 2u);  // mesh and box
}

TEST_F(QueryTest, PointPicksTheSpriteButtonOnTopInItsRect) {
    GameObject& back = Object("Back", Vec3(0, 0, 0));
    back.AddComponent<BoxCollider2D>().size = Vec2(4, 4);
    GameObject& front = Object("Front", Vec3(1, 1, 0));
    front.transform().localScale = Vec3(2, 2, 1);
    // The collider's size is multiplied by the object's scale, so the rectangle runs from 0 to 2
    // on both axes, inside the back one's -2 to 2.
    front.AddComponent<BoxCollider2D>().size = Vec2(1, 1);  // 2×2 around (1, 1)
    front.layer = 5;

    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(1.5f, 1.5f))->gameObject(), &front);
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(-1.5f, 0))->gameObject(), &back);
    // With layer 5 masked out the point falls through to the button behind.
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(1.5f, 1.5f), ~LayerBit(5))->gameObject(), &back);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2(5, 5)), nullptr);
    front.SetActive(false);
    // An inactive button isn't picked, even though its rectangle still covers the point.
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(1.5f, 1.5f))->gameObject(), &back);

    // A copied button keeps its rectangle.
    GameObject& copy = Object::Instantiate(front);
    // The original was inactive when copied, so the copy is switched on explicitly before it is
    // picked.
    copy.SetActive(true);
    copy.transform().localPosition = Vec3(10, 10, 0);
    // With size and scale both copied, the rectangle covers 9 to 11 around its new centre: 10.9 is
    // inside and 11.1 is outside. Had the scale been lost, it would end at 10.5.
    EXPECT_EQ(&Physics2D::OverlapPoint(Vec2(10.9f, 10.9f))->gameObject(), &copy);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2(11.1f, 10)), nullptr);
}

}  // namespace
}  // namespace td::testing
