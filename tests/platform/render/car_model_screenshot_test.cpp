// The garage cars as the game builds them reach the screen: each car's
// model draws inside the screen rectangle of its body box and fills a good
// part of it, and its brake lights brighten while the brake is held.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/car_factory.h"
#include "content/garage_cars.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "render_fixture.h"

namespace td {
namespace {

constexpr Vec3 kEye(5.5f, 2.2f, 6.0f);

void BuildStage(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    auto& mesh = ground.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Plane;
    mesh.size = Vec3(80.0f, 1.0f, 80.0f);
    mesh.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    auto& floor = ground.AddComponent<BoxCollider>();
    floor.size = Vec3(80.0f, 1.0f, 80.0f);
    floor.center = Vec3(0.0f, -0.5f, 0.0f);
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().localPosition = kEye;
    eye.transform().LookAt(Vec3(0, 0.6f, 0), Vec3(0, 1, 0));
    eye.AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestCarStage", BuildStage);

struct ScreenRect {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool Holds(int x, int y, int margin) const {
        return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};

// Where the body box of a car (on the ground at the origin) lands on screen.
ScreenRect RectOf(const CarDescription& car, int width, int height) {
    const Camera* camera = Camera::main();
    const Mat4 vp =
        camera->ProjectionMatrix(static_cast<float>(width) / height) * camera->ViewMatrix();
    ScreenRect r;
    const Vec3 half = 0.5f * car.bodySize;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? car.bodySize.y : 0.0f,
                          (i & 4) ? half.z : -half.z);
        const Vec4 clip = vp * Vec4(corner, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * width);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * height);
        r.x0 = std::min(r.x0, x);
        r.x1 = std::max(r.x1, x);
        r.y0 = std::min(r.y0, y);
        r.y1 = std::max(r.y1, y);
    }
    return r;
}

int Difference(const Picture& a, const Picture& b, int x, int y) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
    return d;
}

void Keep(const Picture& p, const std::string& name) {
    if (const char* dir = std::getenv("TD_SCREENSHOT_DIR")) {
        std::string error;
        WritePng(p, std::string(dir) + "/" + name + ".png", error);
    }
}

class CarModelScreenshotTest : public RenderFixture {};

class EveryCarScreenshotTest : public RenderFixture, public ::testing::WithParamInterface<int> {};

// Five cars a case: a window each case, the cases in parallel.
TEST_P(EveryCarScreenshotTest, CarsDrawInsideTheirBodyBoxes) {
    ASSERT_TRUE(kRegistered);
    // The sun's shadow map casts a car's shadow well past its box; the blob
    // shadow of "low" keeps to the margin.
    render_->SetQuality(RenderQuality::Low);
    Load("RenderTestCarStage");
    const Picture empty = Frames(1);
    for (int number = GetParam(); number < GetParam() + 5; ++number) {
        const CarDescription car = GarageCars()[static_cast<size_t>(number - 1)];
        GameObject& go = BuildCar(engine_->scenes().activeScene(), car, Vec3(0.0f), 0.0f);
        const Picture shot = Frames(3);
        Keep(shot, "car" + std::to_string(car.number));
        const ScreenRect rect = RectOf(car, kWidth, kHeight);
        int inside = 0, outside = 0, area = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const bool changed = Difference(shot, empty, x, y) > 24;
                // The blob shadow spreads past the box on the ground.
                const bool held = rect.Holds(x, y, 12);
                if (rect.Holds(x, y, 0)) ++area;
                if (changed && held) ++inside;
                if (changed && !held) ++outside;
            }
        EXPECT_EQ(outside, 0) << car.name << " draws outside its box";
        EXPECT_GT(inside, area / 3) << car.name << " fills too little of its box";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        Object::Destroy(go);
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, EveryCarScreenshotTest, ::testing::Values(1, 6, 11, 16));

// Seen from behind, the brake lights' red brightens when the brake is held
// and dims again when it is let go.
TEST_F(CarModelScreenshotTest, BrakeLightsBrightenWhileBraking) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestCarStage");
    Camera::main()->transform().localPosition = Vec3(0.0f, 1.4f, -6.5f);
    Camera::main()->transform().LookAt(Vec3(0, 0.6f, 0), Vec3(0, 1, 0));
    const CarDescription car = GarageCars()[1];  // blue: its red lamps stand out
    GameObject& go = BuildCar(engine_->scenes().activeScene(), car, Vec3(0.0f), 0.0f);
    auto* controller = go.GetComponent<KVD_CarController>();
    ASSERT_NE(controller, nullptr);
    auto redness = [this](const Picture& p) {
        long sum = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                // Clearly red pixels only: sunlight warms the grey ground a
                // little everywhere.
                const unsigned char* c = p.At(x, y);
                const int red = c[0] - std::max(c[1], c[2]);
                if (red > 40) sum += red;
            }
        return sum;
    };
    Frames(30);  // settled on its wheels
    controller->brakeInput = 0.0f;
    const Picture off = Frames(2);
    controller->brakeInput = 1.0f;
    const Picture on = Frames(2);
    Keep(on, "brake-on");
    controller->brakeInput = 0.0f;
    const Picture offAgain = Frames(2);
    EXPECT_GT(redness(on), redness(off) * 13 / 10);
    EXPECT_LT(redness(offAgain), redness(on));
}

}  // namespace
}  // namespace td
