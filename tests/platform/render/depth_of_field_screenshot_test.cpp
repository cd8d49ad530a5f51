// A camera's depth of field on screen: a white card 5 m away and a white
// board 60 m away against a black wall; whichever the focal length is on
// keeps a crisp edge, the other one's edge spreads over several pixels, and
// an effect switched off leaves both crisp.

#include <epoxy/gl.h>

#include "platform/engine/camera.h"
#include "platform/engine/depth_of_field.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "render_fixture.h"

namespace td {
namespace {

void Flat(Scene& scene, const char* name, Vec3 at, Vec3 size, Color color) {
    GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = at;
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.size = size;
    mesh.color = color;
}

void BuildFocusRange(Scene& scene) {
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(180.0f, 0.0f, 0.0f));  // straight at the faces
    sun.AddComponent<Light>().directional = true;
    Flat(scene, "Wall", Vec3(0, 0, 200), Vec3(600, 600, 1), Color(0, 0, 0, 1));
    Flat(scene, "Card", Vec3(-1.5f, 0, 5), Vec3(1, 1, 0.1f), Color(1, 1, 1, 1));
    Flat(scene, "Board", Vec3(18, 0, 60), Vec3(12, 12, 0.5f), Color(1, 1, 1, 1));
    GameObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<Camera>();
    auto& dof = eye.AddComponent<DepthOfField>();
    dof.aperture = 1.0f;
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestFocusRange", BuildFocusRange);

float Brightness(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return (c[0] + c[1] + c[2]) / 3.0f;
}

// Pixels of the middle row, from..to, that are neither the wall nor the
// white face: how wide an edge there is smeared.
int EdgeWidth(const Picture& p, int from, int to) {
    const int y = p.height / 2;
    float lo = 255.0f, hi = 0.0f;
    for (int x = from; x <= to; ++x) {
        lo = std::min(lo, Brightness(p, x, y));
        hi = std::max(hi, Brightness(p, x, y));
    }
    int between = 0;
    for (int x = from; x <= to; ++x) {
        const float b = (Brightness(p, x, y) - lo) / std::max(hi - lo, 1.0f);
        between += b > 0.15f && b < 0.85f;
    }
    return between;
}

struct FocusCase {
    const char* what;
    bool enabled;
    float focalLength;
    bool cardSharp, boardSharp;
};

class DepthOfFieldScreenshotTest : public RenderFixture,
                                   public ::testing::WithParamInterface<FocusCase> {};

TEST_P(DepthOfFieldScreenshotTest, KeepsTheFocalPlaneSharpAndBlursTheRest) {
    const FocusCase& c = GetParam();
    ASSERT_TRUE(kRegistered);
    Load("RenderTestFocusRange");
    auto* dof = Object::FindObjectOfType<DepthOfField>();
    ASSERT_NE(dof, nullptr);
    dof->focalLength = c.focalLength;
    dof->SetEnabled(c.enabled);
    const Picture shot = Frames(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Both are 125 pixels wide on screen: the card (at -x, the camera's left)
    // has its right edge near x 515, the board (at +x) its left edge near 765.
    const int card = EdgeWidth(shot, 460, 560);
    const int board = EdgeWidth(shot, 700, 810);
    ASSERT_GT(Brightness(shot, 450, kHeight / 2), 60.0f) << c.what << ": the card is not there";
    ASSERT_GT(Brightness(shot, 830, kHeight / 2), 60.0f) << c.what << ": the board is not there";
    if (c.cardSharp)
        EXPECT_LE(card, 2) << c.what;
    else
        EXPECT_GE(card, 5) << c.what;
    if (c.boardSharp)
        EXPECT_LE(board, 2) << c.what;
    else
        EXPECT_GE(board, 5) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Focus, DepthOfFieldScreenshotTest,
    ::testing::Values(FocusCase{"effect off", false, 5.0f, true, true},
                      FocusCase{"focused on the card", true, 5.0f, true, false},
                      FocusCase{"focused on the board", true, 60.0f, false, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace td
