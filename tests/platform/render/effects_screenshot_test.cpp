// Skid marks and tyre smoke reach the screen: dark stripes on the ground
// where a wheel slid, pale puffs above them.

#include <epoxy/gl.h>

#include "platform/engine/camera.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/render/scene_renderer.h"
#include "render_fixture.h"

namespace td {
namespace {

const Color kGround{0.55f, 0.55f, 0.55f, 1.0f};

// Mid-grey ground seen straight from above.
void BuildGround(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    auto& mesh = ground.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Plane;
    mesh.size = Vec3(60.0f, 1.0f, 60.0f);
    mesh.color = kGround;
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().localPosition = Vec3(0, 12, 0);
    eye.transform().LookAt(Vec3(0, 0, 0), Vec3(0, 0, 1));
    eye.AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestGround", BuildGround);

float Brightness(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return (c[0] + c[1] + c[2]) / 3.0f;
}

class EffectsScreenshotTest : public RenderFixture {};

TEST_F(EffectsScreenshotTest, SlidingWheelLeavesMarksAndSmoke) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestGround");
    const Picture before = Frames(1);
    const float ground = Brightness(before, kWidth / 2, kHeight / 2);

    SceneRenderer& scene = *render_->scene();
    WheelTrack wheel;
    wheel.grounded = true;
    wheel.sidewaysSlip = 0.8f;
    for (int i = 0; i <= 40; ++i) {
        wheel.contactPoint = Vec3(0.0f, 0.0f, -4.0f + 0.2f * i);
        scene.skidMarks().Sample(this, 0, wheel, 0.5f);
    }
    const Picture marked = Frames(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_LT(Brightness(marked, kWidth / 2, kHeight / 2), ground - 40.0f)
        << "no skid mark under the camera";
    EXPECT_NEAR(Brightness(marked, kWidth / 8, kHeight / 2), ground, 3.0f)
        << "the mark spreads over the ground";

    // Puffs above the far end of the mark, drawn lighter than the tarmac.
    wheel.contactPoint = Vec3(3.0f, 0.0f, 0.0f);
    for (int i = 0; i < 30; ++i) scene.smoke().Sample(this, 1, wheel, 1.0f / 30.0f);
    const Picture smoky = Frames(15);  // puffs fade in over a quarter second
    ASSERT_GT(scene.smoke().aliveCount(), 0);
    int lighter = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) lighter += Brightness(smoky, x, y) > ground + 20.0f;
    EXPECT_GT(lighter, 50) << "no smoke on screen";
}

// A car's hit, counted on its WheelTracks, throws one burst of hot orange
// sparks that fall and die within half a second; at "low" it throws none.
TEST_F(EffectsScreenshotTest, AHardHitThrowsSparksOnce) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestGround");
    GameObject& car = engine_->scenes().activeScene().CreateObject("Car");
    auto& tracks = car.AddComponent<WheelTracks>();
    tracks.simulated = true;
    Frames(1);
    auto orange = [](const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height; y += 2)
            for (int x = 0; x < p.width; x += 2) {
                const unsigned char* c = p.At(x, y);
                n += c[0] > 200 && c[0] > c[2] + 60;
            }
        return n;
    };
    const int before = orange(Frames(1));
    tracks.impactCount = 1;
    tracks.impactPoint = Vec3(0.0f, 0.0f, 0.0f);
    tracks.impactSpeed = 5.0f;
    tracks.impactSparks = true;
    const Picture hit = Frames(3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(render_->scene()->stats().sparks, 10);
    EXPECT_GT(orange(hit), before + 20) << "no sparks on screen";
    Frames(40);
    EXPECT_EQ(render_->scene()->stats().sparks, 0) << "sparks outlive their half second";

    render_->SetQuality(RenderQuality::Low);
    tracks.impactCount = 2;
    Frames(2);
    EXPECT_EQ(render_->scene()->stats().sparks, 0) << "low throws sparks";
}

}  // namespace
}  // namespace td
