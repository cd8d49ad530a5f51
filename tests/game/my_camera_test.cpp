// The orbit camera in a live scene: taps picked through the physics world,
// the glide to a picked target, the obstacle check and its fade.

#include "game/my_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"

namespace td {
namespace {

// Runs MyCamera in a real engine and checks picking, gliding and obstacle fading from the outside.
// The fixture builds a camera and a "Home" box that the orbit starts on; a test adds more boxes,
// feeds pointer input and then runs frames so that the camera reacts. World points are turned into
// screen points through the camera's own matrices, so taps land where the boxes are drawn. The
// picking tests call Settle first: until the opening glide is over the view still moves, and a
// screen point worked out earlier would miss its box.
constexpr float kFrame = 1.0f / 60.0f;

class MyCameraTest : public ::testing::Test {
  protected:
    // The target is set before any frame runs, because the camera's set-up happens in the first
    // one. Home carries the tag "Player" and layer 8, the same pair as the boxes that later tests
    // expect to be picked.
    MyCameraTest() {
        Debug::SetEcho(false);
        GameObject& cam = scene().CreateObject("Camera");
        cam.transform().localPosition = Vec3(0, 4, -10);
        cam.transform().SetLocalEulerAngles(Vec3(15, 0, 0));
        camera = &cam.AddComponent<Camera>();
        home = &Box("Home", Vec3(0, 0.5f, 0), "Player", 8);
        orbit = &cam.AddComponent<MyCamera>();
        orbit->Rotation.targetObject = home;
    }
    Scene& scene() { return engine.scenes().activeScene(); }
    // Each box gets a collider, so rays can hit it, and a renderer, which the fade test reads. The
    // collider is 2 units wide on every side before scaling. The returned transform belongs to the
    // scene.
    Transform& Box(const char* name, Vec3 at, const char* tag, int layer) {
        GameObject& go = scene().CreateObject(name);
        go.transform().localPosition = at;
        go.tag = tag;
        go.layer = layer;
        go.AddComponent<BoxCollider>().size = Vec3(2.0f);
        go.AddComponent<MeshRenderer>();
        return go.transform();
    }
    // Where a world point shows on the screen.
    Vec2 OnScreen(Vec3 world) const {
        const Vec2 screen = PointerInput::screenSize();
        const Vec4 clip = camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix() *
                          Vec4(world, 1.0f);
        // The divide by w brings the point to -1..1, and half of that plus 0.5 to 0..1, which then
        // scales to pixels. A point in the middle of the view has x/w = 0, so it lands at half the
        // screen width.
        return (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
    }
    // Press and release both come before the next frame, so the camera sees nothing of the tap
    // until the test runs frames.
    void Tap(Vec2 at) {
        PointerInput::SetMousePosition(at);
        PointerInput::SetMouseButton(0, true);
        PointerInput::SetMouseButton(0, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    // Waits for the opening glide to end, for at most 1200 frames or 20 seconds, so a glide that
    // doesn't finish fails instead of hanging. The last sync gives physics the current box
    // positions before a ray is cast. The ASSERT needs a function that returns void.
    void Settle() {
        Frames(1);  // Start: the set-up
        for (int i = 0; i < 1200 && orbit->Rotation.Arrange; ++i) Frames(1);
        ASSERT_FALSE(orbit->Rotation.Arrange);
        Physics::SyncTransforms();
    }

    Engine engine;
    Camera* camera = nullptr;
    Transform* home = nullptr;
    MyCamera* orbit = nullptr;
};

// Layer 0 in the filter accepts any layer: with the tag "Player" it passes a hit on layer 5. A
// filter on layer 8 refuses the same tag on layer 0, and also a hit on layer 8 that is tagged
// "Untagged", so layer and tag must both fit.
TEST_F(MyCameraTest, RaysFilterTable) {
    struct Case {
        int layer;
        const char* tag;
        const char* hitTag;
        int hitLayer;
        bool passes;
    } cases[] = {
        {8, "Player", "Player", 8, true},    {8, "Player", "Player", 0, false},
        {8, "Player", "Untagged", 8, false}, {0, "Player", "Player", 5, true},
        {0, "", "Player", 0, false},         {8, "", "Untagged", 8, true},
        {8, "", "Untagged", 3, false},       {0, "", "", 0, true},
    };
    for (const Case& c : cases) {
        Rays rays;
        rays.layer = c.layer;
        rays.Tag = c.tag;
        EXPECT_EQ(rays.Passes(c.hitTag, c.hitLayer), c.passes)
            << c.layer << " '" << c.tag << "' / '" << c.hitTag << "' " << c.hitLayer;
    }
}

TEST_F(MyCameraTest, ATapOnAPlayerOnLayer8GlidesToItsOrbitAndEndsWithinHalfAUnit) {
    Transform& other = Box("Other", Vec3(6, 0.5f, 4), "Player", 8);
    Settle();
    EXPECT_EQ(orbit->Rotation.targetObject.get(), home);

    Tap(OnScreen(other.position()));
    Frames(2);  // the first frame of a new engine runs no physics step
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &other);
    EXPECT_EQ(orbit->RaysCaster.hitted.get(), &other);
    EXPECT_TRUE(orbit->Rotation.Arrange);
    int frames = 0;
    while (orbit->Rotation.Arrange && frames < 1200) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(orbit->Rotation.Arrange);
    EXPECT_GT(frames, 10);  // glided, not jumped
    // The limit holds for each axis, not for the distance: an offset of 0.4 on all three axes
    // passes although its length is about 0.69.
    const Vec3 off = glm::abs(camera->transform().position() - orbit->Rotation.position);
    EXPECT_LT(std::max({off.x, off.y, off.z}), 0.5f);
    // The orbit position is round the new target.
    EXPECT_NEAR(
        glm::length(orbit->Rotation.position + orbit->Rotation.targetOffset - other.position()),
        orbit->Rotation.currentDistance, 1e-3f);
}

// Each box fails one half of the filter: the crate has the right layer but the wrong tag, the
// decoy the right tag but the wrong layer. The ray records both in hitted, while targetObject and
// Arrange stay untouched. As the camera doesn't move, the second screen point is still good.
TEST_F(MyCameraTest, ATapOnSomethingElseIsSeenButNotPicked) {
    Transform& crate = Box("Crate", Vec3(-5, 0.5f, 3), "Untagged", 8);
    Transform& wrongLayer = Box("Decoy", Vec3(5, 0.5f, 3), "Player", 2);
    Settle();
    Tap(OnScreen(crate.position()));
    Frames(2);
    EXPECT_EQ(orbit->RaysCaster.hitted.get(), &crate);
    Tap(OnScreen(wrongLayer.position()));
    Frames(2);
    EXPECT_EQ(orbit->RaysCaster.hitted.get(), &wrongLayer);
    EXPECT_EQ(orbit->Rotation.targetObject.get(), home);
    EXPECT_FALSE(orbit->Rotation.Arrange);
    // A tap on nothing leaves the last hit alone.
    Tap({5, 700});
    Frames(2);
    EXPECT_EQ(orbit->RaysCaster.hitted.get(), &wrongLayer);
}

// Picking is done in the physics step, so a tap has to be kept through a 1 ms frame that runs
// none. If it were dropped at the end of that frame, the target would still be home after the next
// two.
TEST_F(MyCameraTest, ATapInAFrameWithoutAPhysicsStepIsPickedByTheNextStep) {
    Transform& other = Box("Other", Vec3(6, 0.5f, 4), "Player", 8);
    Settle();
    Tap(OnScreen(other.position()));
    engine.RunFrame(0.001f);  // too short for a step
    EXPECT_EQ(orbit->Rotation.targetObject.get(), home);
    Frames(2);
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &other);
}

// The mouse picks at the moment of the press, so a press on empty space that is dragged onto the
// box changes nothing. A finger is followed while it is down: it starts on the same empty point
// and picks once it has moved onto the box.
TEST_F(MyCameraTest, AHeldButtonDoesNotPickButAFingerPicksWhereverItIs) {
    Transform& other = Box("Other", Vec3(6, 0.5f, 4), "Player", 8);
    Settle();
    PointerInput::SetMousePosition({5, 700});
    PointerInput::SetMouseButton(0, true);
    Frames(2);
    PointerInput::SetMousePosition(OnScreen(other.position()));  // dragged onto the car
    Frames(5);
    EXPECT_EQ(orbit->Rotation.targetObject.get(), home);
    PointerInput::SetMouseButton(0, false);
    Frames(1);

    PointerInput::SetTouch(1, true, {5, 700});
    Frames(2);
    PointerInput::SetTouch(1, true, OnScreen(other.position()));
    Frames(3);
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &other);
}

TEST_F(MyCameraTest, AnObstacleInTheViewFadesAndComesBackOnceItLeaves) {
    Transform& wall = Box("Wall", Vec3(0, 0.0f, 0), "obstacle", 0);
    // The wall stands halfway between the camera at z -10 and Home at z 0. Scaling the 2-unit
    // collider makes it 8 by 8 by 0.4, large enough to cut the line of sight.
    wall.localPosition = Vec3(0, 2.5f, -5);
    wall.localScale = Vec3(4, 4, 0.2f);
    orbit->Rotation.Enable = false;  // the camera stays where it is
    auto* mesh = wall.gameObject().GetComponent<MeshRenderer>();
    Frames(1);
    EXPECT_FALSE(orbit->obstacle);
    Frames(60);  // the first check after 1 s
    EXPECT_EQ(orbit->hit.get(), &wall);
    EXPECT_EQ(orbit->obstacle.get(), &wall);
    Frames(120);
    // The value works like opacity: near 0 the wall is faded, near 1 it is solid.
    EXPECT_LT(mesh->transparency, 0.1f);

    wall.localPosition = Vec3(30, 2.5f, -5);
    Physics::SyncTransforms();
    // 70 frames are about 1.17 seconds, enough for another of the one-second checks to find the
    // wall gone. The hit is dropped then, but obstacle keeps the wall so that its fade can be
    // undone.
    Frames(70);
    EXPECT_FALSE(orbit->hit.Peek() == &wall);
    EXPECT_EQ(orbit->obstacle.get(), &wall);  // remembered, and coming back
    Frames(180);
    EXPECT_GT(mesh->transparency, 0.9f);
}

}  // namespace
}  // namespace td
