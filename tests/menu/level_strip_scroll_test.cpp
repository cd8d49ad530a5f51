// The level strip scrolled as a desktop player does: the wheel, the arrow
// keys and the D-pad, and a drag that starts on the strip; always within
// the strip's ends, and only while the strip is on screen.

#include "menu/level_strip_scroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

class LevelStripScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        engine_ = std::make_unique<Engine>();
        Scene& scene = engine_->scenes().activeScene();
        canvas_ = &scene.CreateObject("Canvas");
        canvas_->AddComponent<RectTransform>();
        canvas_->AddComponent<Canvas>();
        strip_ = &ui::AddImage(scene, "Strip", *canvas_, ui::Centered({0, 0}, {1280, 400}),
                               Color(0, 0, 0, 1))
                      .gameObject();
        content_ = &ui::AddElement(scene, "Content", *strip_, ui::Centered({0, 0}, {0, 0}));
        scroll_ = &strip_->AddComponent<LevelStripScroll>();
        scroll_->content = content_->transform();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(1.0f / 60.0f);
    }
    float x() const { return content_->transform().localPosition.x; }
    EventSystem& events() { return *engine_->GetSystem<EventSystem>(); }

    std::unique_ptr<Engine> engine_;
    GameObject* canvas_ = nullptr;
    GameObject* strip_ = nullptr;
    GameObject* content_ = nullptr;
    LevelStripScroll* scroll_ = nullptr;
};

TEST_F(LevelStripScrollTest, ArrowKeysAndTheDPadMoveOneButtonAndStopAtTheEnds) {
    Input::SetKey(KeyCode::Right, true);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), -380.0f);
    Frames(3);  // held: one button per press
    EXPECT_FLOAT_EQ(x(), -380.0f);
    Input::SetKey(KeyCode::Right, false);
    Input::SetGamepadButton(GamepadButton::DPadLeft, true);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Input::SetGamepadButton(GamepadButton::DPadLeft, false);
    Frames(1);
    Input::SetKey(KeyCode::Left, true);  // already at level 1's end
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(LevelStripScrollTest, TheWheelScrollsHalfAButtonPerNotchOnceAFrame) {
    Input::AddMouseScroll(-3.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), -570.0f);
    Frames(1);  // a notch counts in one frame only
    EXPECT_FLOAT_EQ(x(), -570.0f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
    Input::AddMouseScroll(-1000.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), -380.0f * 30);
}

TEST_F(LevelStripScrollTest, ADragOnTheStripMovesItWithThePointer) {
    // Pointer events are delivered in the interface pass, after Update: the
    // strip follows them a frame later.
    events().PointerDown(0, {640, 360});
    Frames(2);
    events().PointerMove(0, {540, 360});
    Frames(2);
    EXPECT_FLOAT_EQ(x(), -100.0f);
    events().PointerMove(0, {600, 300});
    Frames(2);
    EXPECT_FLOAT_EQ(x(), -40.0f);
    events().PointerUp(0, {600, 300});
    Frames(2);
    events().PointerMove(0, {100, 300});  // released: no more dragging
    Frames(2);
    EXPECT_FLOAT_EQ(x(), -40.0f);
}

TEST_F(LevelStripScrollTest, ADragStartedElsewhereOrAHiddenStripDoesNothing) {
    events().PointerDown(0, {640, 700});  // above the strip
    Frames(2);
    events().PointerMove(0, {100, 700});
    Frames(2);
    events().PointerUp(0, {100, 700});
    EXPECT_FLOAT_EQ(x(), 0.0f);
    strip_->SetActive(false);
    Input::SetKey(KeyCode::Right, true);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(LevelStripScrollTest, WithAFocusNavigatorTheStripFollowsTheFocusedButton) {
    Scene& scene = engine_->scenes().activeScene();
    FocusNavigator& navigator = canvas_->AddComponent<FocusNavigator>();
    Button* buttons[8];
    for (int i = 0; i < 8; ++i)
        buttons[i] = &ui::AddButton(scene, "Level", *content_,
                                    ui::Centered({380.0f * static_cast<float>(i), 0}, {300, 300}),
                                    Color(1, 1, 1, 1));
    Frames(1);
    ASSERT_TRUE(navigator.Focus(*buttons[5]));  // 1900 right of the middle
    Frames(1);
    EXPECT_FLOAT_EQ(x(), -(1900.0f - LevelStripScroll::kViewHalfWidth));
    // the arrows are the navigator's now: the strip does not step on its own
    Input::SetKey(KeyCode::Left, true);
    Frames(1);
    EXPECT_EQ(navigator.focused(), buttons[4]);
    EXPECT_FLOAT_EQ(x(), -(1900.0f - LevelStripScroll::kViewHalfWidth));
    ASSERT_TRUE(navigator.Focus(*buttons[0]));  // far to the left: brought to the near edge
    Frames(1);
    EXPECT_FLOAT_EQ(x(), -LevelStripScroll::kViewHalfWidth);
}

}  // namespace
}  // namespace td
