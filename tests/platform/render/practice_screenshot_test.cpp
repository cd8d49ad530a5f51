// The practice scene on screen: a sky above, the apron below, the player's
// car in front of the follow camera; steered right, the car goes to the
// right of the screen.

#include <epoxy/gl.h>

#include <cmath>
#include <set>

#include "platform/engine/camera.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_ui_controller.h"
#include "render_fixture.h"

namespace td {
namespace {

struct BandColor {
    Vec3 mean{0.0f};
    float spread = 0.0f;  // mean absolute deviation, 0..255
};

BandColor Band(const Picture& img, int y0, int y1) {
    BandColor b;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x, ++n) {
            const unsigned char* p = img.At(x, y);
            b.mean += Vec3(p[0], p[1], p[2]);
        }
    b.mean /= static_cast<float>(n);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* p = img.At(x, y);
            b.spread += glm::length(Vec3(p[0], p[1], p[2]) - b.mean);
        }
    b.spread /= static_cast<float>(n);
    return b;
}

class PracticeScreenshotTest : public RenderFixture {
  protected:
    // Where the player's car is on `shot`, as a share of the width and
    // height: the centre of what changes when its meshes are hidden.
    Vec2 CarCentre(const Picture& shot) {
        std::vector<MeshRenderer*> hidden;
        for (MeshRenderer* mr : MeshRenderer::All())
            if (mr->isActiveAndEnabled() &&
                mr->gameObject().GetComponentInParent<KVD_CarController>()) {
                mr->SetEnabled(false);
                hidden.push_back(mr);
            }
        EXPECT_FALSE(hidden.empty()) << "the player car has no meshes";
        render_->SetViewport(kWidth, kHeight);
        engine_->RunFrame(0.0f);
        const Picture without = ReadFramebuffer(kWidth, kHeight);
        for (MeshRenderer* mr : hidden) mr->SetEnabled(true);
        double sx = 0, sy = 0;
        long n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char *a = shot.At(x, y), *b = without.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        EXPECT_GT(n, 2000) << "the car covers almost nothing";
        if (n == 0) return Vec2(-1.0f);
        return Vec2(sx / n / kWidth, sy / n / kHeight);
    }

    static void Press(ButtonType type) {
        for (KVD_UIController* c : KVD_UIController::All())
            if (c->isActiveAndEnabled() && c->_buttonType == type) c->PressDown();
    }
};

TEST_F(PracticeScreenshotTest, ShowsSkyGroundAndTheCar) {
    if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
    Load("Practice");
    const Picture shot = Frames(90);  // the car settles on its wheels, the camera behind it
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::set<unsigned> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            const unsigned char* p = shot.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 200u) << "the picture is blank";

    const BandColor sky = Band(shot, 0, shot.height / 10);
    const BandColor ground = Band(shot, shot.height * 8 / 10, shot.height * 9 / 10);
    EXPECT_GT(sky.mean.b, sky.mean.r + 30.0f) << "no blue airport sky at the top";
    EXPECT_LT(sky.spread, 25.0f) << "the top of the picture is not an even sky";
    EXPECT_GT(glm::length(sky.mean - ground.mean), 60.0f) << "no ground below the sky";

    // The car is what disappears when its meshes are hidden.
    const Vec2 car = CarCentre(shot);
    EXPECT_GT(car.x, 0.3);
    EXPECT_LT(car.x, 0.7);
    EXPECT_GT(car.y, 0.45) << "the car is not in the lower half";
    EXPECT_LT(car.y, 0.95);
}

// Seen from a camera that stays put behind the start, a car driven off with
// the right button held ends up right of where it started on screen.
TEST_F(PracticeScreenshotTest, SteeringRightGoesToTheRightOfTheScreen) {
    if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
    Load("Practice");
    Frames(30);
    auto* player = Object::FindObjectOfType<KVD_CarController>();
    ASSERT_NE(player, nullptr);
    const Transform& t = player->transform();
    GameObject& eye = engine_->scenes().activeScene().CreateObject("StillCamera");
    eye.transform().SetPosition(t.position() - t.forward() * 14.0f + Vec3(0, 6, 0));
    eye.transform().LookAt(t.position() + t.forward() * 16.0f);
    eye.AddComponent<Camera>().depth = 100.0f;  // over the follow camera

    const Vec2 start = CarCentre(Frames(1));
    Press(ButtonType::gas);
    const Vec2 rolling = CarCentre(Frames(90));
    Press(ButtonType::rightBtn);
    const Vec2 turned = CarCentre(Frames(60));
    EXPECT_NEAR(start.x, 0.5f, 0.05f) << "the car does not start ahead of the camera";
    EXPECT_NEAR(rolling.x, 0.5f, 0.05f) << "the car does not drive straight ahead";
    EXPECT_LT(rolling.y, start.y) << "the car did not drive away from the camera";
    // About 60 pixels in a second at 25 km/h, 30 m off.
    EXPECT_GT(turned.x, rolling.x + 0.03f) << "the car did not go right on screen";
}

}  // namespace
}  // namespace td
