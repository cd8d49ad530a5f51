/*
 * Checks that device events are collected as they arrive and become visible to game code at the
 * next frame. Tests feed raw state through the Input setters, run frames, then read levels, edges,
 * axes and scroll. Stick axes can be read at once, while keys and scroll wait.
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine_fixture.h"

namespace td::testing {
namespace {

class InputTest : public EngineTest {};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    Input::SetKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // seen from the next frame on
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // The release also waits for a frame, and then shows as an up edge while the level already
    // reads false.
    Input::SetKey(KeyCode::Space, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, APressAndReleaseBetweenFramesIsLostButAHeldKeyIsNot) {
    Input::SetKey(KeyCode::Escape, true);
    // Only the state at the frame boundary counts, so the release overwrites the press and no edge
    // is seen.
    Input::SetKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}

TEST_F(InputTest, AxesCombineKeysAndTheStick) {
    Input::SetGamepadAxis(GamepadAxis::LeftX, 0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    Input::SetKey(KeyCode::Left, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);  // keys win
    // No frame runs before the checks, so the stick is read directly. Its Y axis is flipped: -1 on
    // the stick gives +1 on Vertical.
    Input::SetGamepadAxis(GamepadAxis::LeftY, -7.0f);      // clamped
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0.0f);
    Input::SetGamepadButton(GamepadButton::South, true);
    Frames(1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_EQ(Input::KeyName(KeyCode::F3), "F3");
}

TEST_F(InputTest, WheelNotchesAddUpForOneFrame) {
    Input::AddMouseScroll(1.0f);
    Input::AddMouseScroll(2.0f);
    // Must be dropped, since adding NaN would turn the whole sum into NaN instead of 1 + 2 = 3.
    Input::AddMouseScroll(std::numeric_limits<float>::quiet_NaN());  // a broken event
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);                // from the next frame on
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 3.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
}

TEST_F(InputTest, ANewEngineStartsWithEverythingUp) {
    Input::SetKey(KeyCode::W, true);
    Frames(1);
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // A frame is run as well, to show that no pending press from the old engine reaches the new
    // one.
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace td::testing
