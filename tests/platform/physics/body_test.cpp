/*
 * Checks how rigid bodies behave under stepping: which are listed for interpolation, how
 * constraints and force modes act, what non-finite input does, and how transforms and bodies
 * follow one another. The tests build boxes through the shared fixture, advance the world by fixed
 * steps and compare positions and velocities with values worked out by hand. The last part runs a
 * whole pile-up several times, each in its own engine, and compares hashes of the final state.
 */
#include <cmath>
#include <vector>

#include "physics_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/stepped_body.h"

namespace td::testing {
namespace {

using BodyTest = PhysicsTest;

// The renderer interpolates the bodies of SteppedBody::All(): those in play.
TEST_F(BodyTest, OnlyBodiesInPlayAreListedForInterpolation) {
    // Copies the list at each call, so every check sees the state of that moment. The comparisons
    // also fix the order: the car, created first, comes first.
    auto listed = [] {
        std::vector<SteppedBody*> out;
        for (SteppedBody* b : SteppedBody::All()) out.push_back(b);
        return out;
    };
    GameObject& car = Box("Car", Vec3(0, 0.5f, 0), Vec3(2, 1, 4), 1000.0f);
    GameObject& parked = Box("Parked", Vec3(10, 0.5f, 0), Vec3(2, 1, 4), 1000.0f);
    // The cast relies on the Rigidbody component being a SteppedBody underneath.
    auto* carBody = static_cast<SteppedBody*>(car.GetComponent<Rigidbody>());
    auto* parkedBody = static_cast<SteppedBody*>(parked.GetComponent<Rigidbody>());
    EXPECT_EQ(listed(), (std::vector<SteppedBody*>{carBody, parkedBody}));
    // Two ways out of play: deactivating the object and disabling just the component.
    parked.SetActive(false);
    car.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_TRUE(listed().empty());
    // The car's own body is still disabled, so one entry returns, not two.
    parked.SetActive(true);
    EXPECT_EQ(listed(), (std::vector<SteppedBody*>{parkedBody}));
}

TEST_F(BodyTest, FreezeFlagsHoldUnderImpacts) {
    Ground();
    GameObject& car = Box("Car", Vec3(0, 0.5f, 0), Vec3(2, 1, 4), 1000.0f);
    auto& rb = *car.GetComponent<Rigidbody>();
    rb.constraints = kFreezePositionZ | kFreezeRotationY;
    // Lets the car settle, so that the pose recorded next is a resting one.
    Step(10);
    const float z = car.transform().position().z;
    const Quat yaw = car.transform().rotation();
    // Rammed off-centre along Z, pushed sideways along X.
    GameObject& ram = Box("Ram", Vec3(1.5f, 0.5f, -8), Vec3(1), 3000.0f);
    // The ram spans x = 1 to 2 and the car x = -1 to 1, so their sides start level. The sideways
    // push below carries the car into the ram's path.
    ram.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 20));
    // The Z share of this push has to be cancelled by the frozen axis, while the X share must
    // still move the car.
    rb.AddForce(Vec3(5, 0, 5), ForceMode::VelocityChange);
    Step(100);
    EXPECT_FLOAT_EQ(car.transform().position().z, z);
    EXPECT_GT(car.transform().position().x, 1.0f);
    const Vec3 forward = car.transform().rotation() * Vec3(0, 0, 1);
    // The dot product of old and new forward is 1 when the heading is unchanged.
    EXPECT_NEAR(glm::dot(forward, yaw * Vec3(0, 0, 1)), 1.0f, 1e-4f);
    // Cleared, the same push moves it along Z again.
    rb.constraints = kFreezeNone;
    rb.AddForce(Vec3(0, 0, 5), ForceMode::VelocityChange);
    Step(10);
    // At 5 m/s, ten steps of 0.02 s cover at most 1 m. Half of that leaves room for friction.
    EXPECT_GT(car.transform().position().z, z + 0.5f);
}

TEST_F(BodyTest, ForceModesGiveTheirVelocityChange) {
    // Force gives 100 / 2 * 0.02 = 1 m/s and Acceleration 100 * 0.02 = 2 m/s, with mass left out.
    // Impulse gives 10 / 2 = 5 m/s, and VelocityChange its input of 10 m/s.
    struct Case {
        ForceMode mode;
        Vec3 input;
        float mass;
        float expectedSpeed;  // after one step, gravity off
    } cases[] = {
        {ForceMode::Force, Vec3(100, 0, 0), 2.0f, 100.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, Vec3(100, 0, 0), 2.0f, 100.0f * 0.02f},
        {ForceMode::Impulse, Vec3(10, 0, 0), 2.0f, 5.0f},
        {ForceMode::VelocityChange, Vec3(10, 0, 0), 2.0f, 10.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Each probe stands 10 m further along X, so the earlier ones, which stay in the scene,
        // can't touch it.
        GameObject& go = Box("Probe", Vec3(x += 10.0f, 50, 0), Vec3(1), c.mass);
        auto& rb = *go.GetComponent<Rigidbody>();
        rb.useGravity = false;
        rb.angularDrag = 0.0f;
        Step();
        rb.AddForce(c.input, c.mode);
        Step();
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(BodyTest, NonFiniteInputIsRefusedAndTheWorldStaysFinite) {
    Ground();
    GameObject& car = Box("Car", Vec3(0, 0.5f, 0), Vec3(1), 1.0f);
    auto& rb = *car.GetComponent<Rigidbody>();
    const float nan = std::nanf("");
    // Emptied first, so the message found below must come from the calls that follow.
    Debug::Clear();
    rb.SetVelocity(Vec3(nan, 0, 0));
    rb.AddForce(Vec3(0, INFINITY, 0));
    rb.AddForceAtPosition(Vec3(1, 0, 0), Vec3(nan));
    Step(5);
    EXPECT_TRUE(Debug::Contains("non-finite velocity ignored"));
    const Vec3 p = car.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Queries with a non-finite origin or centre answer with no hit or an empty list.
    EXPECT_FALSE(Physics::Raycast(Vec3(nan), Vec3(0, -1, 0)));
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, INFINITY, 0), 1.0f).empty());
}

TEST_F(BodyTest, PointVelocityAndOffCentreForceSpin) {
    GameObject& go = Box("Spinner", Vec3(0, 10, 0), Vec3(1), 1.0f);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0.0f;
    Step();
    // The point lies 1 m along X from the box's centre, beyond its face at 0.5: the force acts at
    // the given point even when that is outside the shape.
    rb.AddForceAtPosition(Vec3(0, 0, 1), Vec3(1, 10, 0), ForceMode::Impulse);
    Step();
    // Torque r × F = (1, 0, 0) × (0, 0, 1) points down −Y.
    EXPECT_LT(rb.angularVelocity().y, -0.1f);
    const Vec3 tip = rb.worldCenterOfMass() + Vec3(1, 0, 0);
    // Velocity of a point on a rigid body: linear velocity plus ω × r, with r taken from the
    // centre of mass.
    const Vec3 expected = rb.velocity() + glm::cross(rb.angularVelocity(), Vec3(1, 0, 0));
    EXPECT_NEAR(glm::length(rb.GetPointVelocity(tip) - expected), 0.0f, 1e-5f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    Ground();
    GameObject& pusher = Box("Pusher", Vec3(0, 0.5f, 0), Vec3(1), 1.0f);
    pusher.GetComponent<Rigidbody>()->isKinematic = true;
    GameObject& crate = Box("Crate", Vec3(0, 0.5f, 2), Vec3(1), 1.0f);
    Step(5);
    for (int i = 0; i < 50; ++i) {
        // Fifty moves of 0.05 add up to the 2.5 checked below. The pusher's front face ends at z =
        // 3, so a unit crate ahead of it must have its centre beyond that.
        pusher.transform().localPosition.z += 0.05f;
        Step();
        EXPECT_FLOAT_EQ(pusher.GetComponent<Rigidbody>()->position().z,
                        pusher.transform().localPosition.z);
    }
    EXPECT_NEAR(pusher.transform().position().z, 2.5f, 1e-5f);
    EXPECT_GT(crate.transform().position().z, 3.0f);
}

TEST_F(BodyTest, TeleportedBodyStartsFromItsNewPose) {
    Ground();
    GameObject& car = Box("Car", Vec3(0, 0.5f, 0), Vec3(1), 1.0f);
    Step(10);
    // The transform is written between steps on a moving body. The next step has to take this pose
    // over instead of writing the old one back.
    car.transform().localPosition = Vec3(30, 0.5f, 30);
    car.transform().localRotation = QuatFromEuler(Vec3(0, 90, 0));
    Step(10);
    // Two centimetres allow for settling on the ground.
    EXPECT_NEAR(glm::length(car.transform().position() - Vec3(30, 0.5f, 30)), 0.0f, 0.02f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 0.5f);
}

// Same scene, same inputs, bit-identical outcome, in a fresh engine each time.
uint64_t RunPileUp() {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    auto& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = Vec3(0, -0.5f, 0);
    ground.AddComponent<BoxCollider>().size = Vec3(100, 1, 100);
    for (int i = 0; i < 12; ++i) {
        auto& go = scene.CreateObject("Crate");
        // The small sideways offsets make the crates land on each other's edges and tumble. Crate
        // 5, for example, starts at (1.4, 6.5, 0.3).
        go.transform().localPosition = Vec3((i % 3) * 0.7f, 1.0f + i * 1.1f, (i % 2) * 0.3f);
        go.transform().localRotation = QuatFromEuler(Vec3(i * 7.0f, i * 13.0f, 0));
        go.AddComponent<Rigidbody>().mass = 1.0f + i;
        go.AddComponent<BoxCollider>();
    }
    auto& world = *engine.GetSystem<PhysicsWorld>();
    for (int step = 0; step < 300; ++step) {
        // One push in mid-run. Index 3 has to be a crate, since the ground carries no Rigidbody to
        // push.
        if (step == 20) scene.objects()[3]->GetComponent<Rigidbody>()->AddForce(Vec3(50, 0, 0));
        world.Step(Time::kFixedDeltaTime);
    }
    return world.StateHash();
}

TEST(Determinism, SameInputsGiveTheSameStateHash) {
    const uint64_t first = RunPileUp();
    // Further runs in the same process would differ if an earlier engine left state behind that
    // affects the simulation.
    EXPECT_EQ(RunPileUp(), first);
    EXPECT_EQ(RunPileUp(), first);
}

}  // namespace
}  // namespace td::testing
