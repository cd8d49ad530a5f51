/*
 * Drives the coins popup through simulated frames: its entry animation, the back key, reopening
 * with other texts and the reward for one more video. Time moves only when a test calls Frames or
 * Seconds, in steps of 1/60 s, so a stage of the animation can be read at a known moment. Amounts
 * are set on the ad manager, and what was paid is read from the saved coin total.
 */
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace td::testing {
namespace {

using Desc = AdManager::RewardDescType;

TEST_F(FrameworkTest, ThePanelSlidesInAndTheCloseButtonPopsInAfterTwoAndAHalfSeconds) {
    // Paused: the popup still arrives, so it can always be closed.
    Time::SetTimeScale(0.0f);
    popup().Open(25, static_cast<int>(Desc::Sharing));
    Transform& panel = popup().PopUp->transform();
    Transform& close = popup().CloseBtn->transform();
    EXPECT_FLOAT_EQ(panel.localPosition.y, 1000.0f);
    EXPECT_FLOAT_EQ(close.localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(close.localScale.z, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(panel.localPosition.y, 0.0f, 1e-3f);
    Seconds(1.9f);  // 2.4 s: still hidden
    EXPECT_FLOAT_EQ(close.localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(close.localScale.y, 0.0f);
    Seconds(0.7f);  // 3.1 s: in place
    EXPECT_NEAR(close.localScale.x, 1.0f, 1e-3f);
    EXPECT_NEAR(close.localScale.y, 1.0f, 1e-3f);
}

TEST_F(FrameworkTest, TheBackKeyClosesOnlyOnceTheCloseButtonIsThere) {
    auto tap = [this](KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    };
    popup().Open(25, static_cast<int>(Desc::Sharing));
    Seconds(1.0f);
    tap(KeyCode::Escape);  // the close button has not popped in yet
    EXPECT_TRUE(popupOpen());
    // 60 frames, 2 for the tap and 150 here put the second key about 3.5 s after Open, past the
    // 3.1 s at which the button is fully in place.
    Seconds(2.5f);
    tap(KeyCode::Escape);
    EXPECT_FALSE(popupOpen());
}

TEST_F(FrameworkTest, OpeningAgainReplaysWithTheNewTexts) {
    popup().Open(25, static_cast<int>(Desc::Sharing));
    // Lets the first showing finish, so the start position and the zero scale read below can only
    // come from the second Open.
    Seconds(3.5f);
    popup().Open(60, static_cast<int>(Desc::Rating));
    EXPECT_EQ(popup().Desc->text, "Thank you for Rating!");
    EXPECT_EQ(popup().RewardDesc->text, "Your reward 60 Coins");
    EXPECT_FLOAT_EQ(popup().PopUp->transform().localPosition.y, 1000.0f);
    EXPECT_FLOAT_EQ(popup().CloseBtn->transform().localScale.x, 0.0f);
    popup().Close();
    EXPECT_FALSE(popupOpen());
}

TEST_F(FrameworkTest, WatchAnotherVideoPaysOnlyARewardedEndAndThenCloses) {
    ads().RewardToWatchAnotherVideo = 100;
    popup().Open(30, static_cast<int>(Desc::Rating));
    popup().WatchVideoClick();
    ads().VideoWatchedSuccessfully(false);  // skipped
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(popupOpen());

    // Empties the log so that both toasts must come from the rewarded end and not from the skipped
    // one.
    Debug::Clear();
    popup().WatchVideoClick();
    ads().VideoWatchedSuccessfully(true);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(popupOpen());
    EXPECT_TRUE(Debug::Contains("Toast: 100 coins added successfully"));
    EXPECT_TRUE(Debug::Contains("Toast: 100 Coins added successfully"));
    EXPECT_EQ(popup().Desc->text, "Thank you for Rating!");  // no second popup

    ads().VideoWatchedSuccessfully(true);  // reported twice: paid once
    EXPECT_EQ(coins(), 100);
}

}  // namespace
}  // namespace td::testing
