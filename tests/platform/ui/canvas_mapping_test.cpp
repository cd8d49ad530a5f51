#include "platform/ui/canvas_mapping.h"

#include <gtest/gtest.h>

namespace td {
namespace {

struct MappingCase {
    float width, height;
    Vec2 window;  // a window pixel
    Vec2 canvas;  // where it lands on the reference canvas
};

class CanvasMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMappingTest, WindowPixelsLandOnTheReferenceCanvas) {
    const auto& c = GetParam();
    const CanvasMapping m = CanvasMapping::ForWindow(c.width, c.height);
    const Vec2 canvas = m.WindowToCanvas(c.window);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f);
    const Vec2 back = m.CanvasToWindow(canvas);
    EXPECT_NEAR(back.x, c.window.x, 1e-3f);
    EXPECT_NEAR(back.y, c.window.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasMappingTest,
                         ::testing::Values(
                             // Same size: only y flips (window y down, canvas y up).
                             MappingCase{1280, 720, {0, 0}, {0, 720}},
                             MappingCase{1280, 720, {1280, 720}, {1280, 0}},
                             // Double size: half the pixels.
                             MappingCase{2560, 1440, {1280, 720}, {640, 360}},
                             // Taller window: bars above and below, the canvas in the middle.
                             MappingCase{1280, 1024, {0, 152}, {0, 720}},
                             MappingCase{1280, 1024, {640, 512}, {640, 360}},
                             // Wider window: bars left and right.
                             MappingCase{1920, 720, {320, 720}, {0, 0}}));

}  // namespace
}  // namespace td
