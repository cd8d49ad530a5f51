// The scenery components where the rule is more than one call: the random
// pick, the scrolling offset, the one push, and the two depth-of-field
// controllers on a camera.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game/auto_dof.h"
#include "game/fairy_meteor_add_force_demo.h"
#include "game/lerp_dof.h"
#include "game/random_enable.h"
#include "game/texture_movement.h"
#include "platform/engine/camera.h"
#include "platform/engine/depth_of_field.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace td {
namespace {

// Each test gets its own engine with seed 1. The log echo is switched off and the log cleared
// first, so that a later search finds only messages of this test.
class Scenery : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        Start(1);
    }
    void Start(std::uint64_t seed) {
        // The old engine is destroyed before the new one is built; plain assignment from
        // make_unique would have both alive for a moment.
        engine.reset();
        EngineOptions options;
        options.randomSeed = seed;
        engine = std::make_unique<Engine>(options);
    }
    Scene& scene() { return engine->scenes().activeScene(); }
    // Fixed steps of 1/60 s, so 60 frames are one second of game time at scale 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(Scenery, RandomEnableActivatesExactlyOneOfFourEachAsLikely) {
    constexpr int kRuns = 800;
    std::array<int, 4> picked{};
    for (int run = 0; run < kRuns; ++run) {
        // Seeds run from 1 to 800 instead of coming from the clock, so the tally below is
        // repeatable. A failing run can be replayed with its number plus one.
        Start(static_cast<std::uint64_t>(run) + 1);
        auto& chooser = scene().CreateObject("Choice").AddComponent<RandomEnable>();
        std::array<GameObject*, 4> options{};
        // The options start inactive, so one found active afterwards was switched on by the
        // chooser. The list is filled before the first frame, which is when the pick is made.
        for (int i = 0; i < 4; ++i) {
            options[i] = &scene().CreateObject("Option" + std::to_string(i));
            options[i]->SetActive(false);
            chooser._object.push_back(options[i]);
        }
        Frames(1);
        int active = 0;
        for (int i = 0; i < 4; ++i) active += options[i]->activeSelf();
        ASSERT_EQ(active, 1) << "run " << run;
        // randomNum must be the index of the activated object, not merely some number in range.
        ASSERT_TRUE(options[static_cast<size_t>(chooser.randomNum)]->activeSelf());
        ++picked[static_cast<size_t>(chooser.randomNum)];
    }
    // The standard deviation is sqrt(800 × 1/4 × 3/4), about 12.25, and five of them make 61.2,
    // rounded up to 62. Counts of 139 to 261 pass.
    for (int count : picked) {  // 200 expected; 5 standard deviations either side
        EXPECT_GT(count, 200 - 62);
        EXPECT_LT(count, 200 + 62);
    }
}

// An empty list must not be indexed: the pick stays 0, and an unrelated active object shows that
// nothing else in the scene is touched.
TEST_F(Scenery, RandomEnableWithNothingToChooseWarnsAndLeavesTheRest) {
    GameObject& placed = scene().CreateObject("Placed");
    auto& chooser = scene().CreateObject("Choice").AddComponent<RandomEnable>();
    Frames(1);
    EXPECT_EQ(chooser.randomNum, 0);
    EXPECT_TRUE(placed.activeSelf());
    EXPECT_TRUE(Debug::Contains("RandomEnable: nothing to choose from on 'Choice'"));
}

TEST_F(Scenery, TextureMovementScrollsWithGameTimeAndStandsWhenItStops) {
    GameObject& belt = scene().CreateObject("Belt");
    auto& mesh = belt.AddComponent<MeshRenderer>();
    belt.AddComponent<TextureMovement>().scrollSpeed = 0.5f;
    Frames(120);
    // The first check ties the offset closely to the game clock. The second, looser one fixes the
    // result itself: 120 frames are 2 s, times 0.5 gives 1, so a clock that stood still would
    // fail.
    EXPECT_NEAR(mesh.mainTextureOffset.x, Time::time() * 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.mainTextureOffset.x, 1.0f, 0.01f);
    EXPECT_EQ(mesh.mainTextureOffset.y, 0.0f);
    Time::SetTimeScale(0.0f);
    // With the time scale at 0 frames still run but nothing is added, hence the exact comparison
    // after another 60.
    const float paused = mesh.mainTextureOffset.x;
    Frames(60);
    EXPECT_EQ(mesh.mainTextureOffset.x, paused);
}

TEST_F(Scenery, FairyMeteorIsPushedOnceAtStart) {
    GameObject& meteor = scene().CreateObject("Meteor");
    auto& body = meteor.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.mass = 2.0f;
    meteor.AddComponent<BoxCollider>();
    auto& push = meteor.AddComponent<FairyMeteorAddForceDemo>();
    push.direction = Vec3(0, 0, 1);
    push.strength = 100;
    // Half a second holds about 25 physics steps of 0.02 s. A push repeated in each step would end
    // near 25 rather than 1.
    Frames(30);
    // 100 N on 2 kg over one 0.02 s step, and never again.
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-3f);
}

// Adds a camera object carrying the depth-of-field effect, which is what both controllers work on.
class Focus : public Scenery {
  protected:
    DepthOfField& Camera(float focalLength) {
        GameObject& cam = scene().CreateObject("Camera");
        // The qualified name is needed because Camera alone means the method here.
        cam.AddComponent<td::Camera>();
        auto& dof = cam.AddComponent<DepthOfField>();
        // Must be set before a test adds its controller, since lerpDOF reads it while being added.
        dof.focalLength = focalLength;
        return dof;
    }
};

TEST_F(Focus, LerpDofEasesToItsTargetThenBackWhereItStarted) {
    DepthOfField& dof = Camera(2.0f);
    auto& lerp = dof.gameObject().AddComponent<lerpDOF>();
    EXPECT_EQ(lerp.startFL, 2.0f) << "an unset start takes the effect's focal length";
    float last = dof.focalLength;
    int frames = 0;
    // The loop ends when the component swaps its ends and lerpTo stops being 8. The cap of 3600
    // frames, one minute, turns a missing swap into a failed check instead of a hang.
    while (lerp.lerpTo == 8.0f && frames < 60 * 60) {
        Frames(1);
        ++frames;
        ASSERT_GT(dof.focalLength, last) << "frame " << frames;
        last = dof.focalLength;
    }
    // Arrival means being within 0.25 of the target. The two ends are then exchanged: 2 becomes
    // the target and 8 the start.
    EXPECT_GT(dof.focalLength, 8.0f - 0.25f);
    EXPECT_EQ(lerp.lerpTo, 2.0f);
    EXPECT_EQ(lerp.startFL, 8.0f);
    // One frame of 1/60 s at damping 0.25 closes 1/240 of the gap.
    EXPECT_NEAR(frames, std::log(6.0f / 0.25f) / (1.0f / 240.0f), 10.0f);
    Frames(60);
    EXPECT_LT(dof.focalLength, last) << "on its way back";
    // The cap counts the frames of the way out too, so both legs together must fit in about four
    // minutes.
    while (lerp.lerpTo == 2.0f && frames < 4 * 60 * 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(dof.focalLength, 2.0f + 0.25f);
    EXPECT_EQ(lerp.lerpTo, 8.0f) << "and out again";
    EXPECT_TRUE(lerp.enabled());
}

TEST_F(Focus, LerpDofWithoutPingPongStopsOnceAtItsTarget) {
    DepthOfField& dof = Camera(2.0f);
    auto& lerp = dof.gameObject().AddComponent<lerpDOF>();
    lerp.PingPong = false;
    // At damping 6 a frame closes a tenth of the gap, so 0.25 is reached after about 31 of the 120
    // frames.
    lerp.damping = 6.0f;
    Frames(120);
    EXPECT_FALSE(lerp.enabled());
    const float stopped = dof.focalLength;
    // It stops where it came within 0.25, without snapping to 8.
    EXPECT_GT(stopped, 8.0f - 0.25f);
    EXPECT_LT(stopped, 8.0f);
    Frames(60);
    EXPECT_EQ(dof.focalLength, stopped);
}

TEST_F(Focus, AutoDofFocusesOnWhatTheCameraLooksAtAndSwitchesTheEffect) {
    DepthOfField& dof = Camera(10.0f);
    GameObject& wall = scene().CreateObject("Wall");
    wall.transform().localPosition = Vec3(0, 0, 20.5f);
    // The box is 1 deep around z = 20.5, so its near face is 20 from the camera at the origin.
    wall.AddComponent<BoxCollider>().size = Vec3(10, 10, 1);
    auto& autoDof = dof.gameObject().AddComponent<AutoDOF>();
    autoDof.delay = 2.0f;
    Frames(60);  // 50 steps, each closing 2 × 0.02 of the gap to 20
    // The gap of 10 shrinks to 10 × 0.96^49, about 1.35, which puts the focus near 18.65.
    EXPECT_NEAR(dof.focalLength, 20.0f - 10.0f * std::pow(1.0f - 0.04f, 49.0f), 0.6f);
    Frames(60 * 5);
    EXPECT_NEAR(dof.focalLength, 20.0f, 0.05f);

    // Enabling and disabling the controller carries the effect with it.
    autoDof.SetEnabled(false);
    EXPECT_FALSE(dof.enabled());
    autoDof.SetEnabled(true);
    EXPECT_TRUE(dof.enabled());
    wall.SetActive(false);
    Frames(60);
    EXPECT_NEAR(dof.focalLength, 20.0f, 0.05f) << "nothing in view keeps the focus";
}

TEST_F(Focus, AutoDofSwitchesItselfOffWhenTheEffectIsOffAtItsFirstRun) {
    DepthOfField& dof = Camera(10.0f);
    // The wall gives the controller something to focus on, so a focal length still at 10 shows
    // that it did not run on.
    GameObject& wall = scene().CreateObject("Wall");
    wall.transform().localPosition = Vec3(0, 0, 20.5f);
    wall.AddComponent<BoxCollider>().size = Vec3(10, 10, 1);
    auto& autoDof = dof.gameObject().AddComponent<AutoDOF>();
    EXPECT_TRUE(dof.enabled());
    dof.SetEnabled(false);  // switched off before the first frame
    Frames(60);
    EXPECT_FALSE(autoDof.enabled());
    EXPECT_FALSE(dof.enabled());
    EXPECT_EQ(dof.focalLength, 10.0f);
}

}  // namespace
}  // namespace td
