/*
 * Checks how anchors, pivot, offset and size resolve to rectangles on a 1280 by 720 canvas with
 * its origin at the bottom left and y pointing up. Each test hangs elements on the fixture's
 * canvas, or on a parent element, from a RectDef, and ComputeCanvasRect gives the rectangle that
 * ExpectRect compares. Several tests then change scale, size, anchors or the transform and resolve
 * again. The last one also changes the screen size, which belongs to RectTransform as a whole, and
 * puts the reference size back.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas_mapping.h"
#include "ui_fixture.h"

namespace td::testing {
namespace {

struct LayoutCase {
    const char* what;
    // The cases fill this by position: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
    RectDef def;
    Rect expected;
};

class LayoutOnCanvas : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutOnCanvas, ResolvesToTheExpectedCanvasRect) {
    const LayoutCase& c = GetParam();
    ExpectRect(ComputeCanvasRect(Element("e", c.def)), c.expected.x, c.expected.y, c.expected.width,
               c.expected.height);
}

// Anchor point plus offset places the pivot, and the lower-left corner lies pivot times size below
// it: centred gives 640 - 0.5 * 200 = 540 and 360 - 0.5 * 100 = 310. Where the anchors are apart,
// sizeDelta is added to the span between them, so -20 leaves 1280 - 20 = 1260.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutOnCanvas,
    ::testing::Values(LayoutCase{"centred",
                                 {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
                                 {540, 310, 200, 100}},
                      LayoutCase{"bottom-left corner",
                                 {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                                 {10, 20, 100, 50}},
                      LayoutCase{"top-right corner, pivot on the corner",
                                 {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
                                 {1170, 660, 100, 50}},
                      LayoutCase{"stretched with a margin",
                                 {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}},
                                 {10, 10, 1260, 700}},
                      LayoutCase{"bottom bar stretched across",
                                 {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 80}},
                                 {0, 0, 1280, 80}},
                      LayoutCase{"pivot off centre moves the rect, not the anchor",
                                 {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}},
                                 {640, 260, 100, 100}}));

TEST_F(UiTest, ChildrenLayOutInsideTheirParentWithItsScale) {
    RectTransform& panel = Element("Panel", Centered({100, 0}, {400, 300}));
    RectDef topLeft;
    topLeft.anchorMin = topLeft.anchorMax = topLeft.pivot = {0, 1};
    topLeft.anchoredPosition = {10, -10};
    topLeft.sizeDelta = {50, 50};
    RectTransform& child = Element("Child", topLeft, &panel.gameObject());

    ExpectRect(ComputeCanvasRect(panel), 540, 210, 400, 300);
    // The panel's top-left corner is (540, 510). The offset puts the child's own top-left corner
    // at (550, 500), and its height of 50 brings y down to 450.
    ExpectRect(ComputeCanvasRect(child), 550, 450, 50, 50);

    // Scaling the panel about its pivot (740, 360) scales the child with it.
    panel.transform().localScale = Vec3(2, 2, 1);
    ExpectRect(ComputeCanvasRect(panel), 340, 60, 800, 600);
    // The offset scales along with the size: the panel's corner is now (340, 660), the child's
    // corner is 20 in from it at (360, 640), and y is 640 - 100 = 540.
    ExpectRect(ComputeCanvasRect(child), 360, 540, 100, 100);
}

TEST_F(UiTest, ResizingAParentKeepsItsChildrenAnchored) {
    RectTransform& panel = Element("Panel", Centered({0, 0}, {100, 100}));
    RectDef corner;
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-5, -5};
    corner.sizeDelta = {20, 20};
    RectTransform& close = Element("Close", corner, &panel.gameObject());

    panel.SetSizeDelta({400, 300});

    EXPECT_EQ(close.anchoredPosition(), Vec2(-5, -5));
    // The panel's top-right corner moves to (840, 510); 25 is the margin of 5 plus the child's
    // size of 20.
    ExpectRect(ComputeCanvasRect(close), 640 + 200 - 25, 360 + 150 - 25, 20, 20);
}

TEST_F(UiTest, AnchoredPositionIsTheLocalPositionSeenFromTheAnchor) {
    RectDef d;
    d.anchorMin = d.anchorMax = {0, 0};
    d.pivot = {0, 0};
    d.anchoredPosition = {30, 40};
    // The size is left at RectDef's default, which the rectangle expected below shows to be 100 by
    // 100.
    RectTransform& e = Element("e", d);
    // The canvas pivot is its centre, so the bottom-left anchor is at (-640, -360).
    EXPECT_EQ(e.transform().localPosition, Vec3(-610, -320, 0));
    // Moving the transform (what tweens and scripts do) moves the element.
    e.transform().localPosition.x += 100;
    EXPECT_EQ(e.anchoredPosition(), Vec2(130, 40));
    ExpectRect(ComputeCanvasRect(e), 130, 40, 100, 100);
    // World coordinates of interface objects are canvas coordinates.
    EXPECT_EQ(e.transform().position(), Vec3(130, 40, 0));
}

TEST_F(UiTest, ChangingAnchorsKeepsTheAnchoredPosition) {
    RectTransform& e = Element("e", Centered({10, 10}, {50, 50}));
    e.SetAnchors({1, 0}, {1, 0});
    EXPECT_EQ(e.anchoredPosition(), Vec2(10, 10));
    // The same offset now counts from the bottom-right corner (1280, 0), so the element moves and
    // partly leaves the canvas.
    ExpectRect(ComputeCanvasRect(e), 1280 + 10 - 25, 10 - 25, 50, 50);
}

TEST_F(UiTest, TheRootCanvasCoversTheReferenceCanvas) {
    auto* rt = canvasObject->GetComponent<RectTransform>();
    ExpectRect(ComputeCanvasRect(*rt), 0, 0, 1280, 720);
    EXPECT_EQ(canvasObject->transform().position(), Vec3(640, 360, 0));
}

}  // namespace
}  // namespace td::testing

namespace td::testing {
namespace {

// Screen corners at any window shape: an element anchored to the bottom-left
// and one to the bottom-right of the root canvas keep their distance from
// the window's own corners, in window pixels of the fitted scale.
TEST_F(UiTest, CornerAnchoredElementsStayInTheWindowCornersAtAnyAspect) {
    RectTransform& left =
        Element("Left", RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, {110, 110}, {130, 130}});
    RectTransform& right =
        Element("Right", RectDef{{1, 0}, {1, 0}, {0.5f, 0.5f}, {-110, 110}, {130, 130}});
    const struct {
        const char* shape;
        float w, h;
    } windows[] = {
        {"4:3", 1024, 768}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}, {"portrait", 720, 1280}};
    for (const auto& win : windows) {
        const CanvasMapping map = CanvasMapping::ForWindow(win.w, win.h);
        // Dividing by the scale gives the canvas the window's own shape. With scale s the right
        // element's centre is at w / s - 110 on the canvas, which is w - 110 * s in window pixels.
        RectTransform::SetScreenSize(Vec2(win.w, win.h) / map.scale);
        const Rect l = ComputeCanvasRect(left), r = ComputeCanvasRect(right);
        // Centre of each, in window pixels (y down).
        const Vec2 lc = map.CanvasToWindow({l.x + l.width * 0.5f, l.y + l.height * 0.5f});
        const Vec2 rc = map.CanvasToWindow({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        EXPECT_NEAR(lc.x, 110.0f * map.scale, 0.5f) << win.shape;
        // Window y runs down, so the distance from the bottom edge is the height minus y.
        EXPECT_NEAR(win.h - lc.y, 110.0f * map.scale, 0.5f) << win.shape;
        EXPECT_NEAR(win.w - rc.x, 110.0f * map.scale, 0.5f) << win.shape;
        EXPECT_NEAR(win.h - rc.y, 110.0f * map.scale, 0.5f) << win.shape;
    }
    // The size was set through a static call, not on this fixture, so it is put back for the tests
    // that follow. The checks above are EXPECTs, so a failed one still lets the test get here.
    RectTransform::SetScreenSize({RectTransform::kReferenceWidth, RectTransform::kReferenceHeight});
}

}  // namespace
}  // namespace td::testing
