/*
 * Checks what contact handlers are told when bodies meet: how often, in what order, and which
 * object, collider and body are named. Each test drops or drives boxes together over a fixed
 * number of steps and then reads what the EventRecorder components stored. The last two tests
 * remove objects during or after contact and check that the remaining bodies and the body count
 * come out right.
 */
#include "physics_fixture.h"
#include "platform/engine/object.h"

namespace td::testing {
namespace {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, LandingReportsOnceToEachSideWithTheOtherSide) {
    GameObject& ground = Ground();
    auto& groundEvents = ground.AddComponent<EventRecorder>();
    // The underside starts 2.5 m above the ground, which gives √(2 · 9.81 · 2.5) ≈ 7 m/s at
    // landing.
    GameObject& crate = Box("Crate", Vec3(0, 3, 0), Vec3(1, 1, 1), 2.0f);
    auto& crateEvents = crate.AddComponent<EventRecorder>();
    Step(200);  // lands, settles, rests

    // Exactly one entry after 200 steps: a contact that lasts isn't reported again while the crate
    // rests.
    ASSERT_EQ(crateEvents.collisions.size(), 1u);
    ASSERT_EQ(groundEvents.collisions.size(), 1u);
    const Collision& hit = crateEvents.collisions[0];
    EXPECT_EQ(hit.gameObject, &ground);
    EXPECT_EQ(hit.collider, ground.GetComponent<Collider>());
    // The ground has a collider but no Rigidbody, hence null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);    // ground pushes the crate up
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);  // it came down at ~7 m/s
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
    const Collision& seen = groundEvents.collisions[0];
    EXPECT_EQ(seen.gameObject, &crate);
    EXPECT_EQ(seen.rigidbody, crate.GetComponent<Rigidbody>());
    // The normal points towards the object that receives the report, so the two sides see opposite
    // signs.
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);
}

TEST_F(CollisionTest, ChildColliderReportsToItsObjectAndToTheBodyObjectCallbackFirst) {
    Ground();
    std::vector<std::string> journal;
    GameObject& car = Object("Car", Vec3(0, 2, 0));
    car.AddComponent<Rigidbody>().mass = 1200.0f;
    car.AddComponent<EventRecorder>().journal = &journal;
    GameObject& body = Object("Body", Vec3(0, 0, 0), &car.transform());
    body.AddComponent<BoxCollider>().size = Vec3(2, 1, 4);
    body.AddComponent<EventRecorder>().journal = &journal;
    // The callback gets the same view as the handlers: gameObject is the other party, here the
    // ground.
    car.GetComponent<Rigidbody>()->SetCollisionCallback(
        [&](const Collision& c) { journal.push_back("callback:" + c.gameObject->name); });
    Step(150);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"callback:Ground", "Body:collision", "Car:collision"}));
    // The collider sits on the child and finds the Rigidbody on its parent.
    EXPECT_EQ(body.GetComponent<Collider>()->attachedRigidbody(), car.GetComponent<Rigidbody>());
}

TEST_F(CollisionTest, TrafficCarIsReportedByItsTaggedRootObject) {
    Ground();
    GameObject& traffic = Object("Traffic", Vec3(0, 0.6f, 0));
    traffic.tag = "AiCar";
    auto& rb = traffic.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    GameObject& shell = Object("Shell", Vec3(0), &traffic.transform());
    shell.AddComponent<BoxCollider>().size = Vec3(2, 1, 4);
    // The player's front is at z = -4 and the shell's rear at z = -2. At 10 m/s the 2 m gap closes
    // in about ten steps, well within the 60 run below.
    GameObject& player = Box("Player", Vec3(0, 0.6f, -6), Vec3(2, 1, 4), 1000.0f);
    auto& events = player.AddComponent<EventRecorder>();
    player.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 10));
    Step(60);
    // The ground first (it starts just above it), then the traffic car.
    ASSERT_EQ(events.collisions.size(), 2u);
    EXPECT_EQ(events.collisions[0].gameObject->name, "Ground");
    const Collision& hit = events.collisions[1];
    // The object named is the one with the Rigidbody, which carries the tag, while collider still
    // gives the child that was touched.
    EXPECT_EQ(hit.gameObject, &traffic);
    EXPECT_EQ(hit.gameObject->tag, "AiCar");
    EXPECT_EQ(hit.collider->gameObject().name, "Shell");
    EXPECT_GT(hit.relativeVelocity.z, 8.0f);  // 10 m/s less what the ground's friction took
    // The kinematic car is not pushed.
    EXPECT_FLOAT_EQ(traffic.transform().position().z, 0.0f);
}

TEST_F(CollisionTest, HandlersMayDisableOrDestroyWhatTheyTouch) {
    Ground();
    // Three crates land together; the first handler removes the others.
    std::vector<GameObject*> crates;
    for (int i = 0; i < 3; ++i)
        crates.push_back(&Box("Crate" + std::to_string(i), Vec3(i * 2.0f, 1, 0), Vec3(1), 1.0f));
    GameObject& ground = *scene().Find("Ground");
    // The recorder sits on the ground, so one handler hears of all three crates.
    auto& groundEvents = ground.AddComponent<EventRecorder>();
    groundEvents.onCollision = [&](const Collision&) {
        groundEvents.onCollision = nullptr;
        crates[1]->SetActive(false);
        Object::Destroy(*crates[2]);
        Object::Destroy(*crates[0]->GetComponent<Rigidbody>());
    };
    Step(60);
    // The others' contacts of the same step are not reported: one is inactive,
    // one reads as destroyed.
    EXPECT_EQ(groundEvents.collisions.size(), 1u);
    engine.RunFrame(0.0f);  // frees the destroyed
    Step(30);
    // Nothing is left to simulate: crate 0 lost its Rigidbody, crate 1 is inactive and crate 2 is
    // gone.
    EXPECT_EQ(world().bodyCount(), 0);
    crates[1]->SetActive(true);
    Step(60);
    // Reactivating crate 1 brings its body back. Crate 0 stays bodiless and isn't counted.
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(groundEvents.collisions.size(), 2u);  // crate 1 lands again
    EXPECT_NEAR(crates[1]->transform().position().y, 0.5f, 0.05f);
}

TEST_F(CollisionTest, BodyRemovedWhileRestingOnAnotherLeavesItAlone) {
    Ground();
    GameObject& bottom = Box("Bottom", Vec3(0, 0.5f, 0), Vec3(1), 1.0f);
    GameObject& top = Box("Top", Vec3(0, 1.5f, 0), Vec3(1), 1.0f);
    auto& events = bottom.AddComponent<EventRecorder>();
    Step(50);
    EXPECT_EQ(events.collisions.size(), 2u);           // ground and top
    top.GetComponent<Rigidbody>()->SetEnabled(false);  // the top box becomes static geometry
    Step(5);
    // Disabling the body left the top box's collider in place. Now that goes too, while the bottom
    // box is still touching it.
    top.SetActive(false);
    Step(50);
    // The bottom box must neither sink nor jump when its neighbour vanishes.
    EXPECT_NEAR(bottom.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(world().bodyCount(), 1);
}

}  // namespace
}  // namespace td::testing
