// Panels, icons and the focus ring as the interface shader draws them.

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "render_fixture.h"

namespace td {
namespace {

const Color kBackdrop{0.0f, 0.0f, 0.0f, 1.0f};
const Color kPanel{0.2f, 0.4f, 0.8f, 1.0f};
const Color kEdge{1.0f, 1.0f, 1.0f, 1.0f};
const Color kIcon{1.0f, 0.85f, 0.2f, 1.0f};

// Left: a 400x300 panel with 60-unit corners and a 10-unit white edge.
// Right: a filled star and an empty one, 160 units each; below them a button.
void BuildShapes(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<FocusNavigator>();
    ui::AddImage(scene, "Backdrop", canvas, ui::Stretch(), kBackdrop);
    ui::PanelStyle style;
    style.color = kPanel;
    style.cornerRadius = 60.0f;
    style.outlineWidth = 10.0f;
    style.outlineColor = kEdge;
    ui::AddPanel(scene, "Panel", canvas, ui::Centered({-300, 0}, {400, 300}), style);
    ui::AddIcon(scene, "Star", canvas, ui::Centered({150, 100}, {160, 160}), IconKind::Star, kIcon);
    ui::AddIcon(scene, "StarEmpty", canvas, ui::Centered({400, 100}, {160, 160}),
                IconKind::StarEmpty, kIcon);
    ui::AddPanelButton(scene, "Button", canvas, ui::Centered({275, -200}, {300, 80}),
                       ui::ButtonFace(kPanel));
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestShapes", BuildShapes);

class UiShapesScreenshotTest : public RenderFixture {
  protected:
    static Vec3 Rgb(const Picture& p, int x, int y) {
        const unsigned char* px = p.At(x, y);
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
    }
    static bool Near(Vec3 pixel, Color expected, float tolerance = 0.1f) {
        return glm::all(glm::lessThan(glm::abs(pixel - Vec3(expected)), Vec3(tolerance)));
    }
};

TEST_F(UiShapesScreenshotTest, RoundedPanelsIconsAndTheFocusRing) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestShapes");
    const Picture shot = Frames(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The panel spans x 140..540, y 210..510 in the window (y down).
    EXPECT_TRUE(Near(Rgb(shot, 340, 360), kPanel)) << "no panel body";
    EXPECT_TRUE(Near(Rgb(shot, 145, 360), kEdge)) << "no edge on the left side";
    EXPECT_TRUE(Near(Rgb(shot, 340, 505), kEdge)) << "no edge at the bottom";
    EXPECT_TRUE(Near(Rgb(shot, 143, 213), kBackdrop)) << "the corner is not rounded";
    // 60 in from both sides, on the diagonal, the arc of the rounding runs.
    EXPECT_TRUE(Near(Rgb(shot, 161, 231), kEdge)) << "no rounded edge at the corner";
    // Stars: centres at (790, 260) and (1040, 260).
    EXPECT_TRUE(Near(Rgb(shot, 790, 262), kIcon)) << "no filled star";
    EXPECT_TRUE(Near(Rgb(shot, 790, 200), kIcon)) << "the filled star has no top tip";
    EXPECT_TRUE(Near(Rgb(shot, 1040, 262), kBackdrop)) << "the empty star is filled";
    EXPECT_TRUE(Near(Rgb(shot, 1040, 200), kIcon)) << "the empty star has no top tip";
    EXPECT_TRUE(Near(Rgb(shot, 700, 340), kBackdrop)) << "ink outside the star";

    // A key shows the focus ring round the button (x 765..1065, y 520..600).
    const Color ring = FocusNavigator().ringColor;
    EXPECT_FALSE(Near(Rgb(shot, 915, 520 - 4), ring)) << "a ring before any key";
    Input::SetKey(KeyCode::Down, true);
    Frames(1);
    Input::SetKey(KeyCode::Down, false);
    const Picture focused = Frames(1);
    if (const char* out = std::getenv("TD_SHAPES_PNG")) {
        std::string error;
        WritePng(focused, out, error);
    }
    EXPECT_TRUE(Near(Rgb(focused, 915, 520 - 4), ring, 0.15f)) << "no ring above the button";
    EXPECT_TRUE(Near(Rgb(focused, 915, 600 + 4), ring, 0.15f)) << "no ring below the button";
}

}  // namespace
}  // namespace td
