// Touch aiming: the touch areas' placement and drags, the rotation's
// smoothing, clamps, stun and sway, and the controller joining them.

#include <gtest/gtest.h>

#include "game/input_controller_mobile.h"
#include "game/rotation_controller.h"
#include "game/touch_screen_val.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace td {
namespace {

// One step at 60 frames a second; the expected easing below is worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

TEST(TouchScreenValTest, AreasArePlacedByTheirAnchor) {
    // The screen is 800 by 600. An area on a far edge starts at screen minus size plus offset:
    // BottomRight gives 800 - 100 - 10 = 690 and 600 - 100 - 10 = 490. A centred axis uses half of
    // screen minus half of size plus offset: Top gives 400 - 50 + 5 = 355.
    struct Case {
        TouchPosition anchor;
        Vec4 area;
        Vec4 placed;
    } cases[] = {
        {TouchPosition::BottomRight, {-10, -10, 100, 100}, {690, 490, 100, 100}},
        {TouchPosition::Top, {5, 20, 100, 50}, {355, 20, 100, 50}},
        {TouchPosition::Middle, {0, 0, 101, 51}, {349.5f, 274.5f, 101, 51}},
        {TouchPosition::Bottom, {0, 0, 200, 100}, {300, 500, 200, 100}},
        {TouchPosition::TopLeft, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TouchPosition::TopRight, {-5, 20, 100, 40}, {695, 20, 100, 40}},
        {TouchPosition::MiddleLeft, {10, 20, 30, 40}, {0, 0, 640, 480}},
        {TouchPosition::MiddleRight, {0, 10, 100, 100}, {700, 260, 100, 100}},
        {TouchPosition::BottomLeft, {10, 0, 100, 60}, {10, 540, 100, 60}},
        {TouchPosition::MyPoint1, {0, 0, 0.1f, 0.2f}, {200, 300, 80, 160}},
    };
    for (const Case& c : cases) {
        TouchScreenVal v;
        v.Position = c.anchor;
        v.ButtonArea = c.area;
        // MyPoint1 places itself by these fractions: 0.25 × 800 = 200 and 0.5 × 600 = 300. Both
        // its sizes scale with the screen width, 0.1 × 800 = 80 and 0.2 × 800 = 160, so its shape
        // does not depend on the screen's.
        v.valx = 0.25f;
        v.valy = 0.5f;
        EXPECT_EQ(v.PlacedArea({800, 600}), c.placed) << static_cast<int>(c.anchor);
    }
    // The free points keep whatever area they had.
    TouchScreenVal free;
    free.Position = TouchPosition::MyPoint2;
    free.AreaTouch = {1, 2, 3, 4};
    EXPECT_EQ(free.PlacedArea({800, 600}), Vec4(1, 2, 3, 4));
    // Odd screen sizes halve to whole pixels.
    TouchScreenVal top(Vec4(0, 0, 100, 10), TouchPosition::Top);
    // Half of 801 counts as 400, and 400 - 50 = 350; keeping the fraction would give 350.5.
    EXPECT_FLOAT_EQ(top.PlacedArea({801, 601}).x, 350.0f);
}

// Runs on an engine with default options, whose screen is 1280 by 720. The expected positions
// below depend on that size.
class TouchTest : public ::testing::Test {
  protected:
    TouchTest() { Debug::SetEcho(false); }
    Scene& scene() { return engine.scenes().activeScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    Engine engine;
};

TEST_F(TouchTest, APointerDragReadsFromThePressWithYFromTheTopAndEasesWithFixdrag) {
    TouchScreenVal aim(Vec4(0, 0, 100, 100), TouchPosition::TopLeft);
    // Positions are fed in with y from the bottom, while the touch area works with y from the top,
    // so 500 becomes 220.
    PointerInput::SetMousePosition({600, 500});
    Frames(1);
    EXPECT_EQ(aim.OnDragDirection(true), Vec2(0.0f));  // not pressed
    PointerInput::SetMouseButton(0, true);             // anywhere, not only in the area
    Frames(1);
    // The frame of the press only records where the drag starts, so there is no movement to report
    // yet.
    EXPECT_EQ(aim.OnDragDirection(true), Vec2(0.0f));
    EXPECT_TRUE(aim.IsPressed);
    EXPECT_EQ(aim.controllerPositionTemp, Vec2(600, 220));  // 720 - 500
    PointerInput::SetMousePosition({640, 480});
    Frames(1);
    // The pointer is now at (640, 240) from the top, 40 and 20 from the press. Passing true also
    // moves the start point half way after it, so a finger held still gives less each call.
    EXPECT_EQ(aim.OnDragDirection(true), Vec2(40, 20));
    EXPECT_EQ(aim.controllerPositionTemp, Vec2(620, 230));  // half way
    // Measured from the moved start point, (640, 240) - (620, 230). Passing false leaves that
    // point alone.
    EXPECT_EQ(aim.OnDragDirection(false), Vec2(20, 10));
    EXPECT_EQ(aim.controllerPositionTemp, Vec2(620, 230));
    PointerInput::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(aim.OnDragDirection(true), Vec2(0.0f));
}

TEST_F(TouchTest, AFingerDragCountsOnlyWhenItBeganInTheAreaAndEndsWithIt) {
    TouchScreenVal shoot(Vec4(0, 0, 200, 200), TouchPosition::BottomRight);  // 1080..1280, 520..720
    PointerInput::SetTouch(1, true, {100, 100});  // outside: y from top is 620, x 100
    Frames(1);
    EXPECT_EQ(shoot.OnDragDirectionMultiTouch(true), Vec2(0.0f));
    EXPECT_FALSE(shoot.IsPressed);
    PointerInput::SetTouch(2, true, {1100, 100});  // inside
    Frames(1);
    // This call ties the area to finger 2; its return value does not matter here.
    shoot.OnDragDirectionMultiTouch(true);
    EXPECT_TRUE(shoot.IsPressed);
    EXPECT_EQ(shoot.currentTouchId, 2);
    PointerInput::SetTouch(2, true, {1110, 90});
    PointerInput::SetTouch(1, true, {300, 300});  // the other finger moves too
    Frames(1);
    // Only finger 2 counts: x went from 1100 to 1110, and y from the top went from 620 to 630.
    EXPECT_EQ(shoot.OnDragDirectionMultiTouch(true), Vec2(10, 10));
    PointerInput::SetTouch(2, false, {1110, 90});
    Frames(1);
    // Draw is what notices that the finger has been lifted and ends the press.
    shoot.Draw();
    EXPECT_FALSE(shoot.IsPressed);
    EXPECT_EQ(shoot.OnDragDirectionMultiTouch(true), Vec2(0.0f));
}

TEST_F(TouchTest, TheRefreshEasesTheButtonTowardsTheAreaCentre) {
    TouchScreenVal v(Vec4(0, 0, 100, 100), TouchPosition::TopLeft);
    EXPECT_EQ(v.buttonPositionInitial, Vec2(50, 50));
    v.buttonPositionInitial = Vec2(0, 0);
    Frames(1);
    v.Draw();
    // One frame closes 3 × 1/60 of the 50 to the centre, which is 2.5. A frame has to run before
    // Draw so that there is a frame time to use.
    EXPECT_NEAR(v.buttonPositionInitial.x, 50.0f * 3.0f * kFrame, 1e-3f);
}

// A gun turned by 30 degrees, so a controller that forgot the starting rotation would be noticed.
// The clamps are opened to a full circle, and a test that is about them narrows them itself.
class RotationTest : public TouchTest {
  protected:
    RotationTest() {
        GameObject& go = scene().CreateObject("Gun");
        go.transform().localRotation = glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0));
        rot = &go.AddComponent<RotationController>();
        rot->clamXMin = rot->clamYMin = -360.0f;
        rot->clamXMax = rot->clamYMax = 360.0f;
    }
    // Rebuilds the rotation in the controller's order: the original, then yaw about y, then pitch
    // about negative x. Rotations do not commute, so the order matters.
    Quat Expected(float yaw, float pitch) const {
        return rot->originalRotation * glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(pitch), Vec3(-1, 0, 0));
    }
    // Near 0 for equal rotations. The absolute value is needed because a quaternion and its
    // negative describe the same rotation.
    float Off(Quat a, Quat b) const { return 1.0f - std::abs(glm::dot(a, b)); }
    RotationController* rot = nullptr;
};

TEST_F(RotationTest, WithoutAimOrNoiseTheRotationStaysAndAStunKicksThePitch) {
    Frames(30);
    EXPECT_LT(Off(rot->transform().localRotation, Expected(0, 0)), 1e-6f);
    EXPECT_FLOAT_EQ(rot->rotationX, 0.0f);
    rot->Stun(10);
    Frames(1);
    // The kick loses a twentieth each frame before it is applied: 10 becomes 9.5, then 9.025.
    EXPECT_FLOAT_EQ(rot->stunY, 9.5f);
    EXPECT_LT(Off(rot->transform().localRotation, Expected(0, 9.5f)), 1e-6f);
    Frames(1);
    EXPECT_FLOAT_EQ(rot->stunY, 9.5f - 9.5f / 20.0f);
}

TEST_F(RotationTest, AnAimIsFollowedOverDelayMouseFramesAndHeldToTheBounds) {
    rot->Aim(1.0f, 0.0f);  // 15 degrees of yaw a frame
    Frames(1);
    EXPECT_FLOAT_EQ(rot->rotationXtemp, 15.0f);
    EXPECT_FLOAT_EQ(rot->rotationX, 5.0f);  // a third of the way
    // An aim stays in force until replaced, so without this the target would grow by another 15
    // each frame. The smoothed angle then closes a third of what is left per frame and settles at
    // 15.
    rot->Aim(0.0f, 0.0f);
    Frames(60);
    EXPECT_NEAR(rot->rotationX, 15.0f, 1e-3f);

    rot->Aim(0.0f, 1.0f);
    // Twenty frames of 15 degrees would make 300; both the target and the smoothed angle are held
    // at 60.
    Frames(20);
    EXPECT_FLOAT_EQ(rot->rotationY, 60.0f);  // maximumY
    EXPECT_FLOAT_EQ(rot->rotationYtemp, 60.0f);

    rot->Aim(0.0f, 0.0f);
    rot->clamXMin = -10.0f;
    rot->clamXMax = 10.0f;
    Frames(1);
    // Yaw is brought back from 15 to the bound itself, unlike pitch below.
    EXPECT_FLOAT_EQ(rot->rotationX, 10.0f);
    // Past the pitch bound the angle is thrown to the far limit.
    rot->clamYMax = 30.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(rot->rotationY, 60.0f);
    rot->clamYMin = 70.0f;
    Frames(1);
    // 60 lies below the new lower bound of 70, and the angle goes to -60, not to 70.
    EXPECT_FLOAT_EQ(rot->rotationY, -60.0f);
}

TEST_F(RotationTest, ATurnPastAFullCircleStartsAgainFromNothing) {
    // The limits are moved out to 720 so that they do not stop the angle before the full-circle
    // rule applies. The target becomes 359 + 15 = 374 and the smoothed angle about 364, both past
    // 360.
    rot->maximumX = 720.0f;
    rot->clamXMax = 720.0f;
    rot->rotationXtemp = rot->rotationX = 359.0f;
    rot->Aim(1.0f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(rot->rotationX, 0.0f);
    EXPECT_FLOAT_EQ(rot->rotationXtemp, 0.0f);
}

TEST_F(RotationTest, ZeroSmoothingFollowsTheAimAtOnceRatherThanDividingByIt) {
    rot->delayMouse = 0.0f;
    rot->Aim(1.0f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(rot->rotationX, 15.0f);
    // A division by zero would leave NaN or infinity in the quaternion.
    EXPECT_TRUE(std::isfinite(rot->transform().localRotation.w));
}

TEST_F(RotationTest, SwayDriftsTheAimAndTheBreathHoldScalesIt) {
    rot->Noise = true;
    Frames(120);
    EXPECT_NE(rot->noisedeltaX, 0.0f);
    EXPECT_NE(rot->rotationXtemp, 0.0f);
    rot->Holdbreath(0.0f);
    // The hold eases in over many frames, so the target angle is taken as settled only once the
    // factor is practically 0.
    Frames(100);
    EXPECT_NEAR(rot->breathHolderVal, 0.0f, 1e-3f);
    const float held = rot->rotationXtemp;
    Frames(10);
    EXPECT_NEAR(rot->rotationXtemp, held, 1e-3f);
    // Switching the sway off clears its offset on the next frame instead of leaving the last
    // value.
    rot->Noise = false;
    Frames(1);
    EXPECT_FLOAT_EQ(rot->noisedeltaX, 0.0f);
}

TEST_F(RotationTest, ABodyOnTheObjectIsFrozenInRotationAndAnotherObjectCanBeTurned) {
    GameObject& pivot = scene().CreateObject("Pivot");
    GameObject& holder = scene().CreateObject("Holder");
    auto& body = holder.AddComponent<Rigidbody>();
    body.isKinematic = true;
    auto& other = holder.AddComponent<RotationController>();
    other.clamXMin = -360.0f;
    other.clamXMax = 360.0f;
    // The controller sits on the holder but turns the pivot. The holder's own rotation must stay
    // at identity.
    other.ObjectToRotate = &pivot;
    Frames(1);
    // The constant is a bit mask, so comparing with the whole mask demands that each of its bits
    // is set.
    EXPECT_EQ(body.constraints & kFreezeRotation, static_cast<int>(kFreezeRotation));
    other.Aim(1.0f, 0.0f);
    Frames(1);
    // For the distance from identity the dot product is just w.
    EXPECT_GT(1.0f - std::abs(pivot.transform().localRotation.w), 1e-4f);
    EXPECT_EQ(holder.transform().localRotation, Quat(1, 0, 0, 0));
}

TEST_F(RotationTest, TheTouchControllerAimsItsRotationFromAScreenDrag) {
    auto& touch = rot->gameObject().AddComponent<InputControllerMobile>();
    // The first frame lets the touch controller find the rotation controller on its own object and
    // set the frame rate.
    Frames(1);
    EXPECT_EQ(touch.RController.get(), rot);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    PointerInput::SetMousePosition({100, 100});
    PointerInput::SetMouseButton(0, true);
    Frames(1);
    PointerInput::SetMousePosition({140, 80});  // right and down
    Frames(1);
    // (40, 20 with y from the top) x 0.05, y turned over.
    EXPECT_EQ(rot->mouseDirection, Vec2(2.0f, -1.0f));
    Frames(1);  // the rotation, woken first, takes the aim a frame later
    // Dragging right turns the yaw positive, and dragging down makes the pitch negative.
    EXPECT_GT(rot->rotationX, 0.0f);
    EXPECT_LT(rot->rotationY, 0.0f);
    PointerInput::SetMouseButton(0, false);
    Frames(1);
    // Releasing has to send a zero aim, since the last one would otherwise keep turning the gun.
    EXPECT_EQ(rot->mouseDirection, Vec2(0.0f));
}

}  // namespace
}  // namespace td
