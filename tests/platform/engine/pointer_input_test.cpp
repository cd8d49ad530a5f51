/*
 * Feeds raw mouse, touch and scroll events in between frames and reads back the state that the
 * next frame makes of them. A Set call shows its effect once Frames has run, so each step is a
 * group of Set calls, a frame, then checks. State belongs to the engine, and replacing the engine
 * drops it. The last test turns screen points into world rays through a camera.
 */
#include "platform/engine/pointer_input.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/screen_ray.h"

namespace td::testing {
namespace {

class PointerInputTest : public EngineTest {};

TEST_F(PointerInputTest, ButtonEdgesLastOneFrameAndATapBetweenFramesStillReadsHeld) {
    PointerInput::SetMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(PointerInput::GetMouseButton(0));
    EXPECT_TRUE(PointerInput::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_TRUE(PointerInput::GetMouseButton(0));
    EXPECT_FALSE(PointerInput::GetMouseButtonDown(0));
    PointerInput::SetMouseButton(0, false);
    Frames(1);
    EXPECT_TRUE(PointerInput::GetMouseButtonUp(0));
    EXPECT_FALSE(PointerInput::GetMouseButton(0));

    // Down and up before the next frame: one frame held, then released.
    PointerInput::SetMouseButton(2, true);
    PointerInput::SetMouseButton(2, false);
    // Only the press is applied in this frame; the release waits for the next one, so a quick tap
    // is not lost.
    Frames(1);
    EXPECT_TRUE(PointerInput::GetMouseButtonDown(2));
    Frames(1);
    EXPECT_TRUE(PointerInput::GetMouseButtonUp(2));
    EXPECT_FALSE(PointerInput::GetMouseButton(7));  // no such button
}

TEST_F(PointerInputTest, MotionAxesReadTheFrameMoveAndAPressFrameReadsNone) {
    PointerInput::SetMousePosition({100, 100});
    Frames(1);
    PointerInput::SetMousePosition({150, 80});
    Frames(1);
    // A move of 50 pixels reads 5.0 and one of -20 reads -2.0, so the axis is a tenth of the pixel
    // distance.
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse Y"), -2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse X"), 0.0f);

    // A press far from where the pointer was is a tap there, not a drag to it.
    PointerInput::SetMousePosition({900, 500});
    PointerInput::SetMouseButton(0, true);
    Frames(1);
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(PointerInput::mousePosition(), Vec2(900, 500));

    Input::AddMouseScroll(2.0f);
    Input::AddMouseScroll(1.0f);
    Frames(1);
    // Scroll steps within one frame add up: (2 + 1) * 0.1 = 0.3. The next frame starts from zero
    // again.
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse ScrollWheel"), 0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Mouse ScrollWheel"), 0.0f);
    // An axis name that PointerInput does not serve reads zero instead of failing.
    EXPECT_FLOAT_EQ(PointerInput::GetAxis("Jump"), 0.0f);
}

TEST_F(PointerInputTest, TouchesGoThroughTheirPhasesInPressOrder) {
    PointerInput::SetTouch(7, true, {10, 10});
    Frames(1);
    ASSERT_EQ(PointerInput::touchCount(), 1);
    EXPECT_EQ(PointerInput::GetTouch(0).phase, TouchPhase::Began);
    // A new touch has no earlier position to measure from, so its delta is zero.
    EXPECT_EQ(PointerInput::GetTouch(0).deltaPosition, Vec2(0.0f));

    PointerInput::SetTouch(3, true, {500, 300});
    PointerInput::SetTouch(7, true, {30, 5});
    Frames(1);
    ASSERT_EQ(PointerInput::touchCount(), 2);
    EXPECT_EQ(PointerInput::GetTouch(0).fingerId, 7);  // the older press first
    EXPECT_EQ(PointerInput::GetTouch(0).phase, TouchPhase::Moved);
    // From (10, 10) to (30, 5).
    EXPECT_EQ(PointerInput::GetTouch(0).deltaPosition, Vec2(20, -5));
    EXPECT_EQ(PointerInput::GetTouch(1).fingerId, 3);
    EXPECT_EQ(PointerInput::GetTouch(1).phase, TouchPhase::Began);

    PointerInput::SetTouch(7, false, {30, 5});
    Frames(1);
    // A lifted finger stays listed for one frame as Ended, so the count drops only a frame later.
    ASSERT_EQ(PointerInput::touchCount(), 2);
    EXPECT_EQ(PointerInput::GetTouch(0).phase, TouchPhase::Ended);
    // Finger 3 got no new event, which reads as Stationary.
    EXPECT_EQ(PointerInput::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    ASSERT_EQ(PointerInput::touchCount(), 1);
    EXPECT_EQ(PointerInput::GetTouch(0).fingerId, 3);
    EXPECT_EQ(PointerInput::GetTouch(5).fingerId, 0);  // out of range: blank

    // A tap between two frames still begins and ends.
    PointerInput::SetTouch(4, true, {1, 1});
    PointerInput::SetTouch(4, false, {1, 1});
    Frames(1);
    // Finger 3 is still down at index 0, so the tap takes index 1.
    EXPECT_EQ(PointerInput::GetTouch(1).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(PointerInput::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(PointerInputTest, ANewEngineStartsWithNothingDownAndBadInputIsDropped) {
    PointerInput::SetMouseButton(0, true);
    PointerInput::SetTouch(1, true, {5, 5});
    Frames(1);
    // No release was sent for the button or the finger; the new engine alone has to forget them.
    engine = std::make_unique<Engine>();
    Frames(1);
    EXPECT_FALSE(PointerInput::GetMouseButton(0));
    EXPECT_EQ(PointerInput::touchCount(), 0);

    PointerInput::SetMousePosition({std::nanf(""), 3});
    PointerInput::SetTouch(2, true, {INFINITY, 0});
    Frames(1);
    // The NaN position is dropped whole, its valid y of 3 included.
    EXPECT_EQ(PointerInput::mousePosition(), Vec2(0.0f));
    EXPECT_EQ(PointerInput::touchCount(), 0);
}

TEST_F(PointerInputTest, AScreenRayRunsFromTheCameraThroughThePoint) {
    GameObject& go = scene().CreateObject("Camera");
    go.transform().localPosition = Vec3(1, 2, 3);
    go.transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // looking along +X
    auto& cam = go.AddComponent<Camera>();
    const Ray centre = ScreenPointToRay(cam, PointerInput::screenSize() * 0.5f);
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.origin.y, 2.0f, 1e-4f);
    // The ray starts on the near plane, not at the camera, so its x is the camera's 1 plus the
    // near distance.
    EXPECT_NEAR(centre.origin.x, 1.0f + cam.nearClipPlane, 1e-3f);
    // The right edge of the screen leans to the camera's right (-Z here), the
    // top edge up.
    EXPECT_LT(ScreenPointToRay(cam, {1280, 360}).direction.z, -0.5f);
    EXPECT_GT(ScreenPointToRay(cam, {640, 720}).direction.y, 0.3f);
}

}  // namespace
}  // namespace td::testing
