/*
 * Runs small scenes through the engine and checks that the physics world keeps up with frames,
 * scene loads, layer settings, moved transforms, deactivated objects and cloned templates. The
 * tests build objects with the fixture's helpers, advance time with Step or engine.RunFrame where
 * they need it, then read positions, counts, ray hits or recorded events.
 */
#include "physics_fixture.h"
#include "platform/engine/object.h"

namespace td::testing {
namespace {

using WorldTest = PhysicsTest;

TEST_F(WorldTest, EngineFramesStepTheWorldAtTheFixedRate) {
    Ground();
    GameObject& crate = Box("Crate", Vec3(0, 10, 0), Vec3(1), 1.0f);
    engine.RunFrame(0.1f);  // five fixed steps
    // Velocity is updated before position, so step n falls n * g * dt * dt. The sum is 15 * 9.81 *
    // 0.0004, about 0.0589, where the exact half g t squared would give 0.049.
    const float fallen = 10.0f - crate.transform().position().y;
    // Free fall over five 0.02 s steps, integrated semi-implicitly.
    EXPECT_NEAR(fallen, 9.81f * 0.02f * 0.02f * (1 + 2 + 3 + 4 + 5), 1e-3f);
    // At scale zero the same 0.1 s frame must not move the crate. The scale is static state, so it
    // is set back to one afterwards.
    Time::SetTimeScale(0.0f);
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(10.0f - crate.transform().position().y, fallen);
    Time::SetTimeScale(1.0f);
}

TEST_F(WorldTest, SceneChangeDropsTheOldSceneAndKeepsSurvivors) {
    SceneManager::RegisterScene("PhysicsEmpty", [](Scene&) {});
    Ground();
    Box("Crate", Vec3(0, 3, 0), Vec3(1), 1.0f);
    GameObject& keeper = Box("Keeper", Vec3(5, 3, 0), Vec3(1), 1.0f);
    Object::DontDestroyOnLoad(keeper);
    Step(5);
    // The crate and the keeper count as bodies; the ground does not.
    EXPECT_EQ(world().bodyCount(), 2);
    engine.scenes().LoadScene("PhysicsEmpty");
    // A zero-length frame carries out the load without letting the keeper fall meanwhile.
    engine.RunFrame(0.0f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "PhysicsEmpty");
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(world().colliderCount(), 1);
    const float y = keeper.transform().position().y;
    Step(10);
    EXPECT_LT(keeper.transform().position().y, y);  // the ground went with its scene
}

TEST_F(WorldTest, CollisionMatrixChangesApplyToBodiesAlreadyResting) {
    Ground();
    GameObject& crate = Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 1.0f);
    crate.layer = 9;
    Step(100);  // asleep on the ground
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(9, 0);
    // A sleeping body is not simulated, so it has to be woken before it can fall through the
    // ground.
    crate.GetComponent<Rigidbody>()->WakeUp();
    Step(50);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

TEST_F(WorldTest, MovedLevelGeometryIsReadOnSync) {
    GameObject& wall = Box("Wall", Vec3(0, 0, 10), Vec3(4, 4, 1));
    EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 20));
    // No Step follows, so SyncTransforms alone must bring the new position to both the ray query
    // and the bounds.
    wall.transform().localPosition = Vec3(50, 0, 10);
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 20));
    EXPECT_NEAR(wall.GetComponent<Collider>()->bounds().center.x, 50.0f, 1e-4f);
}

TEST_F(WorldTest, TriggerThatHidesItselfOnEntryIsPassedOnce) {
    GameObject& checkpoint = Box("CheckPoint", Vec3(0, 1, 0), Vec3(1, 2, 4), 0.0f, true);
    GameObject& car = Box("Car", Vec3(-4, 1, 0), Vec3(2, 1, 1), 1.0f);
    car.GetComponent<Rigidbody>()->isKinematic = true;
    auto& events = car.AddComponent<EventRecorder>();
    events.onTriggerEnter = [&](Collider& other) { other.gameObject().SetActive(false); };
    // The car travels 8 units and its rear ends at x = 3, beyond the gate's far face at 0.5, so an
    // active gate would have reported an exit.
    for (int i = 0; i < 80; ++i) {
        car.transform().localPosition.x += 0.1f;
        Step();
    }
    EXPECT_EQ(events.triggerEnters, 1);
    EXPECT_EQ(events.triggerExits, 0);  // it left the world, it was not left
    EXPECT_FALSE(checkpoint.activeSelf());
}

TEST_F(WorldTest, ClonedCarKeepsItsBodySettingsAndColliders) {
    GameObject& templ = scene().CreateTemplate("CarTemplate");
    auto& rb = templ.AddComponent<Rigidbody>();
    rb.mass = 1350.0f;
    rb.constraints = kFreezeRotationX | kFreezeRotationZ;
    rb.SetCenterOfMass(Vec3(0, -0.4f, 0.1f));
    GameObject& shell = scene().CreateObject("Shell", &templ.transform());
    shell.AddComponent<BoxCollider>().size = Vec3(2, 1, 4);
    EXPECT_EQ(world().bodyCount(), 0);  // templates are never simulated

    GameObject& car = Object::Instantiate(templ);
    Step();
    auto* clone = car.GetComponent<Rigidbody>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_FLOAT_EQ(clone->mass, 1350.0f);
    EXPECT_EQ(clone->constraints, kFreezeRotationX | kFreezeRotationZ);
    EXPECT_EQ(clone->centerOfMass(), Vec3(0, -0.4f, 0.1f));
    auto hit = Physics::Raycast(Vec3(0, 0, -10), Vec3(0, 0, 1), 20);
    ASSERT_TRUE(hit);
    // The collider sits on the child shell, yet the hit must name the object at the top of the
    // clone.
    EXPECT_EQ(hit->root, &car);
}

}  // namespace
}  // namespace td::testing
