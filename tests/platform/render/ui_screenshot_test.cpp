// Interface elements land where their layout puts them, at any window shape.

#include <epoxy/gl.h>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_mapping.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace td {
namespace {

// A black backdrop over the whole canvas and one white label up left.
const RectDef kLabelRect{
    {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-320.0f, 180.0f}, {360.0f, 90.0f}};

// The backdrop comes before the label, so it is drawn underneath and leaves white text as the only
// light thing on the canvas.
void BuildLabelScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& backdrop = scene.CreateObject("Backdrop", &canvas.transform());
    backdrop.AddComponent<RectTransform>().Set(
        RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    backdrop.AddComponent<Image>().color = Color(0, 0, 0, 1);
    GameObject& label = scene.CreateObject("Label", &canvas.transform());
    label.AddComponent<RectTransform>().Set(kLabelRect);
    auto& text = label.AddComponent<Text>();
    text.text = "DRIFT";
    text.fontSize = 64;
    text.color = Color(1, 1, 1, 1);
}

// Runs before main, so the name is known when Load asks for it; the test asserts the result first.
const bool kRegistered = SceneManager::RegisterScene("RenderTestLabel", BuildLabelScene);

struct WindowCase {
    int width, height;
};

class UiScreenshotTest : public RenderFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(UiScreenshotTest, TextLabelIsDrawnWhereItWasPlaced) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestLabel");
    const auto [w, h] = GetParam();
    const Picture shot = Frames(1, w, h);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const GameObject* label = engine_->scenes().activeScene().Find("/Canvas/Label");
    ASSERT_NE(label, nullptr);
    // The expected place comes from the layout code, not from fixed pixels, so the same checks
    // serve each window shape.
    const Rect r = ComputeCanvasRect(*label->GetComponent<RectTransform>());
    const CanvasMapping map =
        CanvasMapping::ForWindow(static_cast<float>(w), static_cast<float>(h));
    // Canvas y grows upwards and window y downwards, so the top edge is r.y + r.height here.
    const Vec2 topLeft = map.CanvasToWindow({r.x, r.y + r.height});
    const Vec2 bottomRight = map.CanvasToWindow({r.x + r.width, r.y});

    // Only the canvas area: outside it (bars of a window of another shape)
    // the 3D sky shows through.
    const Vec2 canvasMin = map.CanvasToWindow({0, RectTransform::kReferenceHeight});
    const Vec2 canvasMax = map.CanvasToWindow({RectTransform::kReferenceWidth, 0});
    long inside = 0, outside = 0;
    float minX = 1e9f, maxX = -1e9f;
    // One pixel or so is left off each side, where rounding could let in pixels from outside the
    // canvas.
    for (int y = int(canvasMin.y) + 1; y < int(canvasMax.y) - 1; ++y)
        for (int x = int(canvasMin.x) + 1; x < int(canvasMax.x) - 1; ++x) {
            const unsigned char* p = shot.At(x, y);
            // White text on black: a pixel counts only if red, green and blue all reach 160, which
            // skips the dim edges of glyphs.
            if (p[0] < 160 || p[1] < 160 || p[2] < 160) continue;
            const bool in = x >= topLeft.x - 1 && x <= bottomRight.x + 1 && y >= topLeft.y - 1 &&
                            y <= bottomRight.y + 1;
            (in ? inside : outside) += 1;
            // The leftmost and rightmost light pixels give the two margins, which may differ by 6
            // canvas units scaled to the window plus 2 pixels.
            if (in) {
                minX = std::min(minX, float(x));
                maxX = std::max(maxX, float(x));
            }
        }
    EXPECT_GT(inside, 300) << "no text in the label's rectangle";
    EXPECT_EQ(outside, 0) << "light pixels outside the label";
    // Centred text: about as much margin on the left as on the right.
    EXPECT_NEAR((minX - topLeft.x) - (bottomRight.x - maxX), 0.0f, 6.0f * map.scale + 2.0f);
}

// Beside 1280x720 there is a narrower shape, 960x720, and a wider one, 1280x600, so the mapping is
// tried both ways.
INSTANTIATE_TEST_SUITE_P(Windows, UiScreenshotTest,
                         ::testing::Values(WindowCase{1280, 720}, WindowCase{960, 720},
                                           WindowCase{1280, 600}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined by an x, as in 1280x720.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace td
