// The screen shows the world as the transforms define it: from a camera at
// the origin looking along +Z, a red box at +X (the camera's right) is in the
// right half, a blue one at -X in the left half, a green cylinder at +Y at the
// top and a yellow cone at -Y at the bottom, each lit on the face towards
// the camera (the face drawn is the outside, not the inside of the far one).

#include <epoxy/gl.h>

#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "render_fixture.h"

namespace td {
namespace {

enum class Hue { Red, Blue, Green, Yellow };

struct Marker {
    const char* what;
    MeshShape shape;
    Vec3 at;
    Color color;
    Hue hue;
};

const Marker kMarkers[] = {
    {"red box at +X", MeshShape::Box, Vec3(4, 0, 10), Color(1.0f, 0.1f, 0.1f, 1), Hue::Red},
    {"blue box at -X", MeshShape::Box, Vec3(-4, 0, 10), Color(0.1f, 0.1f, 1.0f, 1), Hue::Blue},
    {"green cylinder at +Y", MeshShape::Cylinder, Vec3(0, 3, 10), Color(0.1f, 1.0f, 0.1f, 1),
     Hue::Green},
    {"yellow cone at -Y", MeshShape::Cone, Vec3(0, -3, 10), Color(1.0f, 1.0f, 0.1f, 1),
     Hue::Yellow},
};

void BuildMarkers(Scene& scene) {
    // The sun shines along +Z, onto the faces that look back at the camera.
    scene.CreateObject("Sun").AddComponent<Light>().directional = true;
    auto add = [&scene](const char* name, MeshShape shape, Vec3 at, Vec3 size, Color color) {
        GameObject& go = scene.CreateObject(name);
        go.transform().localPosition = at;
        auto& mesh = go.AddComponent<MeshRenderer>();
        mesh.shape = shape;
        mesh.size = size;
        mesh.color = color;
    };
    add("Wall", MeshShape::Box, Vec3(0, 0, 100), Vec3(400, 400, 1), Color(0, 0, 0, 1));
    for (const Marker& m : kMarkers) add(m.what, m.shape, m.at, Vec3(1.5f), m.color);
    scene.CreateObject("Camera").AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestOrientation", BuildMarkers);

bool Is(Hue hue, const unsigned char* c) {
    const int r = c[0], g = c[1], b = c[2];
    switch (hue) {
        case Hue::Red:
            return r > 80 && r > 2 * g && r > 2 * b;
        case Hue::Blue:
            return b > 80 && b > 2 * r && b > 2 * g;
        case Hue::Green:
            return g > 80 && g > 2 * r && g > 2 * b;
        case Hue::Yellow:
            return r > 80 && g > 80 && r > 2 * b && g > 2 * b;
    }
    return false;
}

class OrientationScreenshotTest : public RenderFixture {};

TEST_F(OrientationScreenshotTest, CameraRightAndUpAreScreenRightAndUp) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestOrientation");
    const Picture shot = Frames(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const Marker& m : kMarkers) {
        long sumX = 0, sumY = 0, count = 0;
        int brightest = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* c = shot.At(x, y);
                if (!Is(m.hue, c)) continue;
                sumX += x;
                sumY += y;
                ++count;
                brightest = std::max({brightest, int(c[0]), int(c[1]), int(c[2])});
            }
        ASSERT_GT(count, 500) << m.what << " is not on screen";
        const float x = static_cast<float>(sumX) / count - 0.5f * kWidth;
        const float y = 0.5f * kHeight - static_cast<float>(sumY) / count;  // up is +
        // 4 m to the side at 10 m, 60 degrees high: about 250 pixels off the
        // middle; 3 m up or down about 190 (near faces and the cone's wide
        // foot pull the centres a little further out).
        if (m.at.x != 0.0f) {
            EXPECT_NEAR(x, m.at.x > 0 ? 250.0f : -250.0f, 40.0f) << m.what;
            EXPECT_NEAR(y, 0.0f, 40.0f) << m.what;
        } else {
            EXPECT_NEAR(x, 0.0f, 40.0f) << m.what;
            EXPECT_NEAR(y, m.at.y > 0 ? 187.0f : -187.0f, 40.0f) << m.what;
        }
        // Sunlit: the face towards the camera is the one drawn.
        EXPECT_GT(brightest, 200) << m.what;
    }
}

}  // namespace
}  // namespace td
