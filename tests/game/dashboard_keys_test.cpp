// The dashboard's pages by keyboard and pad: Escape / B pauses while driving
// and resumes on the pause page, the arrows / D-pad and Enter / A choose and
// press the page's buttons, and while driving the arrows steer only.

#include <gtest/gtest.h>

#include "dashboard_fixture.h"
#include "platform/engine/input.h"
#include "platform/ui/focus_navigator.h"

namespace td::testing {
namespace {

class DashboardKeysTest : public DashboardTest {
  protected:
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    void Pad(GamepadButton button) {
        Input::SetGamepadButton(button, true);
        Frames(1);
        Input::SetGamepadButton(button, false);
        Frames(1);
    }
    FocusNavigator& navigator() { return *Find("/DashboardCanvas").GetComponent<FocusNavigator>(); }
    std::string Focused() {
        Button* b = navigator().focused();
        return b ? b->gameObject().name : "";
    }
    bool Paused() { return dashboard().pausePage->activeSelf(); }
};

TEST_F(DashboardKeysTest, EscapePausesAndResumesAndTheArrowsOnlySteerWhileDriving) {
    Tap(KeyCode::Right);
    Tap(KeyCode::Return);
    EXPECT_EQ(Focused(), "") << "a driving-view button took the focus";
    EXPECT_FALSE(Paused());

    Tap(KeyCode::Escape);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frames(30);  // the buttons grow in
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Pad(GamepadButton::East);
    EXPECT_TRUE(Paused());
    Frames(30);
    Pad(GamepadButton::East);
    EXPECT_FALSE(Paused());
}

TEST_F(DashboardKeysTest, ThePausePagesButtonsByArrowsAndEnter) {
    Tap(KeyCode::Escape);
    Frames(30);
    Tap(KeyCode::Down);  // shows the focus, on resume
    EXPECT_EQ(Focused(), "ResumeBtn");
    EXPECT_TRUE(navigator().ringVisible());
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "RestartBtn");
    Tap(KeyCode::Down);
    EXPECT_EQ(Focused(), "HomeBtn");
    Tap(KeyCode::Down);  // nothing below home
    EXPECT_EQ(Focused(), "HomeBtn");
    Tap(KeyCode::Up);
    EXPECT_EQ(Focused(), "RestartBtn");
    Tap(KeyCode::Return);  // restart: the level reloads, running
    Frames(1);
    EXPECT_EQ(activeScene(), kDashboardCourse);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace td::testing
