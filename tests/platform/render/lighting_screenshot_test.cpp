// The sun's light on screen: a car on mid-grey ground seen from above, the
// sun low in front of it. With the shadow map (medium, high) the ground
// beside the car on the sun's far side darkens; at low, where there is no
// shadow map, it does not, and a blob stands in under cars that ask for one.

#include <epoxy/gl.h>

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/render/scene_renderer.h"
#include "render_fixture.h"

namespace td {
namespace {

// The sun travels towards +Z and down at 30 degrees: the car's shadow lies
// on the ground beyond its +Z end, which the camera shows above the car.
// From 16 m up a metre of ground is about 39 pixels; the car's 4.2 m run
// from 0.39 to 0.61 of the picture's height, its shadow from about 0.33.
void BuildSunlitCar(Scene& scene) {
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.fog = false;
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(30.0f, 0.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& ground = scene.CreateObject("Ground");
    auto& plane = ground.AddComponent<MeshRenderer>();
    plane.shape = MeshShape::Plane;
    plane.size = Vec3(80.0f, 1.0f, 80.0f);
    plane.color = Color(0.55f, 0.55f, 0.55f, 1.0f);
    GameObject& car = scene.CreateObject("Car");
    car.transform().localPosition = Vec3(0.0f, 0.7f, 0.0f);
    auto& body = car.AddComponent<MeshRenderer>();
    body.shape = MeshShape::CarBody;
    body.size = Vec3(1.8f, 1.4f, 4.2f);
    body.color = Color(0.8f, 0.1f, 0.1f, 1.0f);
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().localPosition = Vec3(0, 16, 0);
    eye.transform().LookAt(Vec3(0, 0, 0), Vec3(0, 0, 1));
    eye.AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestSunlitCar", BuildSunlitCar);

float Brightness(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return (c[0] + c[1] + c[2]) / 3.0f;
}

// Mean brightness of a box of the picture, in shares of its size.
float Region(const Picture& p, float x0, float y0, float x1, float y1) {
    double sum = 0.0;
    long n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x, ++n)
            sum += Brightness(p, x, y);
    return n ? static_cast<float>(sum / n) : 0.0f;
}

class LightingScreenshotTest : public RenderFixture {
  protected:
    Picture Shot(RenderQuality quality) {
        render_->SetQuality(quality);
        return Frames(2);
    }
};

TEST_F(LightingScreenshotTest, ShadowsDarkenTheGroundBesideTheCar) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestSunlitCar");
    const Picture lit = Shot(RenderQuality::Low);
    ASSERT_FALSE(render_->scene()->stats().shadowMapped);
    const Picture shadowed = Shot(RenderQuality::High);
    ASSERT_TRUE(render_->scene()->stats().shadowMapped);
    if (const char* dir = std::getenv("TD_SHOT_DIR")) {
        std::string e;
        WritePng(lit, std::string(dir) + "/lit.png", e);
        WritePng(shadowed, std::string(dir) + "/shadowed.png", e);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The car covers the middle twentieth across; its shadow is just beyond
    // its +Z end, towards the top of the picture.
    const float beyondLit = Region(lit, 0.48f, 0.34f, 0.52f, 0.375f);
    const float beyondShadowed = Region(shadowed, 0.48f, 0.34f, 0.52f, 0.375f);
    EXPECT_LT(beyondShadowed, beyondLit - 25.0f) << "no shadow beyond the car";
    // Ground the shadow cannot reach looks the same either way.
    EXPECT_NEAR(Region(shadowed, 0.05f, 0.05f, 0.2f, 0.2f), Region(lit, 0.05f, 0.05f, 0.2f, 0.2f),
                3.0f);
    // Nor does the shadow fall on the sun's side of the car.
    EXPECT_NEAR(Region(shadowed, 0.47f, 0.68f, 0.53f, 0.78f),
                Region(lit, 0.47f, 0.68f, 0.53f, 0.78f), 3.0f);
}

// Each pass draws what it needs: a box out of view but within the sun's
// shadow box is drawn into the shadow map alone, one far beyond both is not
// drawn at all, and without a shadow map nothing out of view is drawn.
TEST_F(LightingScreenshotTest, EachPassDrawsOnlyWhatItNeeds) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestSunlitCar");
    Shot(RenderQuality::High);
    const SceneRenderStats before = render_->scene()->stats();
    ASSERT_GT(before.shadowInstances, 0);
    Scene& scene = engine_->scenes().activeScene();
    for (float x : {30.0f, 400.0f}) {
        GameObject& box = scene.CreateObject("Box");
        box.transform().localPosition = Vec3(x, 1.0f, 0.0f);
        box.AddComponent<MeshRenderer>().size = Vec3(2.0f);
    }
    Shot(RenderQuality::High);
    const SceneRenderStats after = render_->scene()->stats();
    EXPECT_EQ(after.meshInstances, before.meshInstances);
    EXPECT_EQ(after.shadowInstances, before.shadowInstances + 1);

    Shot(RenderQuality::Low);
    EXPECT_EQ(render_->scene()->stats().meshInstances, before.meshInstances);
    EXPECT_EQ(render_->scene()->stats().shadowInstances, 0);
}

// A pebble 16 m below the camera spans about a hundredth of the view's
// height: drawn at "high" and "medium", left out at "low", whose smallest
// drawn object is wider.
TEST_F(LightingScreenshotTest, LowLeavesOutWhatIsTinyOnScreen) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestSunlitCar");
    struct Case {
        RenderQuality quality;
        int drawn;  // more lit instances with the pebble than without
    };
    const Case cases[] = {
        {RenderQuality::High, 1}, {RenderQuality::Medium, 1}, {RenderQuality::Low, 0}};
    int without[3] = {};
    for (int i = 0; i < 3; ++i) {
        Shot(cases[i].quality);
        without[i] = render_->scene()->stats().meshInstances;
    }
    GameObject& pebble = engine_->scenes().activeScene().CreateObject("Pebble");
    pebble.transform().localPosition = Vec3(3.0f, 0.05f, 3.0f);
    pebble.AddComponent<MeshRenderer>().size = Vec3(0.1f);
    for (int i = 0; i < 3; ++i) {
        Shot(cases[i].quality);
        EXPECT_EQ(render_->scene()->stats().meshInstances - without[i], cases[i].drawn)
            << QualityName(cases[i].quality);
    }
}

// The sun's disc is drawn where the sun is: looking from the car's scene
// with the sun at the middle of the view, to its right and above it, the
// pixel towards the sun is far brighter than the sky 12 degrees from it.
TEST_F(LightingScreenshotTest, TheSunsDiscIsWhereTheSunIs) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestSunlitCar");
    render_->SetQuality(RenderQuality::High);
    const Vec3 toSun = -glm::normalize(Light::main()->direction());
    Transform& eye = engine_->scenes().activeScene().Find("/Camera")->transform();
    eye.localPosition = Vec3(0.0f, 2.0f, 0.0f);
    const float tanHalf = std::tan(30.0f * kDeg2Rad);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    struct Case {
        float right, up;  // degrees the camera turns away from the sun
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{-20.0f, 0.0f}, Case{0.0f, -12.0f}}) {
        // Turn the view away from the sun by yaw and pitch.
        const float yaw = std::atan2(toSun.x, toSun.z) + c.right * kDeg2Rad;
        const float pitch = std::asin(toSun.y) + c.up * kDeg2Rad;
        const Vec3 look(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                        std::cos(pitch) * std::cos(yaw));
        eye.LookAt(eye.localPosition + look);
        const Picture shot = Frames(2);
        if (const char* dir = std::getenv("TD_SHOT_DIR")) {
            std::string e;
            WritePng(shot, std::string(dir) + "/sun" + std::to_string(static_cast<int>(c.right)) +
                               "_" + std::to_string(static_cast<int>(c.up)) + ".png", e);
        }
        // The sun's offset on screen: about tan of the turn over the view's half.
        const float x = 0.5f - 0.5f * std::tan(c.right * kDeg2Rad) / (tanHalf * aspect);
        const float y = 0.5f - 0.5f * std::tan(c.up * kDeg2Rad) / tanHalf;
        const float away = 0.5f * std::tan(12.0f * kDeg2Rad) / tanHalf;
        const float sun = Region(shot, x - 0.004f, y - 0.007f, x + 0.004f, y + 0.007f);
        const float sky = Region(shot, x - 0.004f, y + away - 0.007f, x + 0.004f, y + away + 0.007f);
        EXPECT_GT(sun, sky + 25.0f) << "turned " << c.right << " right, " << c.up << " up";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace td
