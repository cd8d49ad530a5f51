#include "platform/engine/camera.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace td::testing {
namespace {

struct Pose {
    const char* what;
    Vec3 position;
    Vec3 euler;  // degrees
};

void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.what;
}

const Pose kPoses[] = {
    {"at the origin looking along +Z", Vec3(0.0f), Vec3(0.0f)},
    {"turned to +X", Vec3(60, 2, -120), Vec3(0, 90, 0)},
    {"looking back along -Z", Vec3(-5, 1, 8), Vec3(0, 180, 0)},
    {"pitched down and rolled", Vec3(3, 12, 4), Vec3(35, -70, 20)},
};

constexpr float kAspect = 16.0f / 9.0f;

class CameraTest : public EngineTest, public ::testing::WithParamInterface<Pose> {
  protected:
    Camera& Place() {
        GameObject& go = scene().CreateObject("Camera");
        go.transform().localPosition = GetParam().position;
        go.transform().SetLocalEulerAngles(GetParam().euler);
        return go.AddComponent<Camera>();
    }
    static Vec4 Clip(const Camera& c, Vec3 world) {
        return c.ProjectionMatrix(kAspect) * c.ViewMatrix() * Vec4(world, 1.0f);
    }
};

// The screen shows the world as the transforms define it: right() on the
// right, up() at the top, forward() straight ahead.
TEST_P(CameraTest, ScreenRightUpAndAheadAreTheCamerasOwn) {
    const Camera& c = Place();
    const Transform& t = c.transform();
    const Vec3 ahead = t.position() + t.forward() * 10.0f;

    const Vec4 centre = Clip(c, ahead);
    ASSERT_GT(centre.w, 0.0f) << GetParam().what;
    EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-4f) << GetParam().what;
    EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-4f) << GetParam().what;

    const Vec4 right = Clip(c, t.position() + t.forward() + t.right());
    EXPECT_GT(right.x / right.w, 0.0f) << GetParam().what;
    EXPECT_NEAR(right.y / right.w, 0.0f, 1e-4f) << GetParam().what;
    const Vec4 up = Clip(c, t.position() + t.forward() + t.up());
    EXPECT_GT(up.y / up.w, 0.0f) << GetParam().what;
    EXPECT_NEAR(up.x / up.w, 0.0f, 1e-4f) << GetParam().what;

    // Behind the camera is never on screen.
    EXPECT_LT(Clip(c, t.position() - t.forward()).w, 0.0f) << GetParam().what;
}

// Depth runs -1 at the near plane to 1 at the far one, and the
// depth-of-field pass turns it back into metres as 2nf / (f + n - z (f - n)).
TEST_P(CameraTest, DepthReadsBackAsDistanceAlongForward) {
    Camera& c = Place();
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 1000.0f;
    const Transform& t = c.transform();
    const float n = c.nearClipPlane, f = c.farClipPlane;
    for (float d : {0.3f, 5.0f, 60.0f, 1000.0f}) {
        const Vec4 p = Clip(c, t.position() + t.forward() * d + t.right() * 0.2f * d);
        const float z = p.z / p.w;
        EXPECT_NEAR(2.0f * n * f / (f + n - z * (f - n)), d, 1e-3f * d)
            << GetParam().what << " at " << d << " m";
        if (d == n) {
            EXPECT_NEAR(z, -1.0f, 1e-4f);
        }
        if (d == f) {
            EXPECT_NEAR(z, 1.0f, 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraTest, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return "Pose" + std::to_string(info.index); });

}  // namespace
}  // namespace td::testing
