// The practice scene on screen: a sky above, the apron below, the player's
// car in front of the follow camera.

#include <epoxy/gl.h>

#include <cmath>
#include <set>

#include "platform/engine/mesh_renderer.h"
#include "platform/vehicle/kvd_car_controller.h"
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

class PracticeScreenshotTest : public RenderFixture {};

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
    std::vector<MeshRenderer*> hidden;
    for (MeshRenderer* mr : MeshRenderer::All())
        if (mr->isActiveAndEnabled() &&
            mr->gameObject().GetComponentInParent<KVD_CarController>()) {
            mr->SetEnabled(false);
            hidden.push_back(mr);
        }
    ASSERT_FALSE(hidden.empty()) << "the player car has no meshes";
    render_->SetViewport(kWidth, kHeight);
    engine_->RunFrame(0.0f);
    const Picture without = ReadFramebuffer(kWidth, kHeight);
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
    ASSERT_GT(n, 2000) << "the car covers almost nothing";
    const double cx = sx / n / kWidth, cy = sy / n / kHeight;
    EXPECT_GT(cx, 0.3);
    EXPECT_LT(cx, 0.7);
    EXPECT_GT(cy, 0.45) << "the car is not in the lower half";
    EXPECT_LT(cy, 0.95);
    for (MeshRenderer* mr : hidden) mr->SetEnabled(true);
}

}  // namespace
}  // namespace td
