// The local game services' screens: the sign-in card and its Cancel, the
// leaderboard and achievements screens filled from the saved data, closed
// with Escape, switched with the pad's focus and its press.

#include "platform/sdk/services/game_services_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/services/local_game_services.h"
#include "platform/sdk/services/services_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td::services {
namespace {

// The one board the fixture defines. It is also the default for the leaderboard screen, so
// ShowLeaderboardUI needs no argument here.
constexpr const char* kBoard = "BoardId00000000001";

// Builds a real engine with the overlay in its active scene, then drives both through the service
// calls, key presses and button clicks a player would cause. What the screens show is read back
// from the scene by object path.
class GameServicesOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
        overlay = &AddGameServicesOverlay(engine->scenes().activeScene());
        LocalGameServices& s = local();
        s.Initialize(DefaultClientConfiguration());
        s.Activate();
        s.SetDefaultLeaderboardForUI(kBoard);
        // The achievements screen lists these in this order, so Row0 is "Off the Line" and Row1 is
        // "Sideways Habit" in the tests below.
        s.Define({{kBoard, "Total Score"}},
                 {{"Achievement0000001", "Off the Line", "Complete level 1"},
                  {"Achievement0000002", "Sideways Habit", "Complete level 5"}});
        Frames(1);
    }
    void TearDown() override { engine.reset(); }
    LocalGameServices& local() { return engine->Service<LocalGameServices>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // The key is held for one frame and up for the next, so two taps of the same key in a row
    // count as two presses.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    Button& ButtonAt(const char* path) {
        GameObject* object = engine->scenes().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Button>();
    }
    void Click(const char* path) { engine->GetSystem<EventSystem>()->Click(ButtonAt(path)); }
    std::string TextAt(const std::string& path) {
        GameObject* object = engine->scenes().Find(path);
        return object ? object->GetComponent<Text>()->text : "<none>";
    }
    // Sixty frames are one second, time enough for the sign-in's answer to arrive. The callback is
    // empty because the tests look at the service and the overlay instead.
    void SignIn() {
        local().Authenticate({}, false);
        Frames(60);
        ASSERT_TRUE(local().IsAuthenticated());
    }

    std::unique_ptr<Engine> engine;
    // Points to the overlay made in the engine's scene, so it is good only while the engine lives.
    GameServicesOverlay* overlay = nullptr;
};

TEST_F(GameServicesOverlayTest, TheSignInCardShowsWhileItRunsAndItsCancelEndsIt) {
    std::optional<bool> result;
    local().Authenticate([&](bool ok) { result = ok; }, false);
    // The card is up as soon as Authenticate returns, before another frame runs.
    EXPECT_TRUE(overlay->signInShowing());
    EXPECT_EQ(TextAt("/GameServicesCanvas/SignIn/Card/Status"), "Signing in as Driver...");
    Click("/GameServicesCanvas/SignIn/Card/CancelBtn");
    Frames(1);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(overlay->signInShowing());
}

TEST_F(GameServicesOverlayTest, EscapeOnTheSignInCardCancelsIt) {
    std::optional<bool> result;
    local().Authenticate([&](bool ok) { result = ok; }, false);
    // A tap lasts two frames, about 0.03 s. Left alone the sign-in would succeed, so a false
    // result can only come from the key.
    Tap(KeyCode::Escape);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(local().IsAuthenticated());
}

TEST_F(GameServicesOverlayTest, ASignInEndsWithABannerThatGoesAway) {
    SignIn();
    ASSERT_TRUE(overlay->banner.get());
    EXPECT_TRUE(overlay->banner->activeSelf());
    EXPECT_EQ(overlay->bannerText->text, "Signed in as Driver");
    // Two frames more than the banner's time, because the cast drops any fraction of a frame. The
    // banner is then switched off but still exists, so it can be asked for its state.
    Frames(static_cast<int>(GameServicesOverlay::kBannerSeconds * 60) + 2);
    EXPECT_FALSE(overlay->banner->activeSelf());
}

TEST_F(GameServicesOverlayTest, TheScreensOpenOnlyForASignedInPlayer) {
    local().ShowLeaderboardUI();
    local().ShowAchievementsUI();
    EXPECT_FALSE(overlay->leaderboardShowing());
    EXPECT_FALSE(overlay->achievementsShowing());
}

TEST_F(GameServicesOverlayTest, TheLeaderboardListsTheRivalsAndThePlayersBest) {
    SignIn();
    local().ReportScore(50000, kBoard, {});
    // Reports are answered in a later frame, not inside the call, so frames must pass before the
    // screen is filled.
    Frames(2);
    local().ShowLeaderboardUI();
    EXPECT_TRUE(overlay->leaderboardShowing());
    EXPECT_EQ(TextAt("/GameServicesCanvas/Leaderboard/Card/Title"), "Total Score");
    const std::vector<LeaderboardRow> rows = local().Leaderboard(kBoard);
    // The screen has a fixed number of rows, so the comparison stops at whichever list is shorter.
    for (size_t i = 0; i < rows.size() && i < overlay->boardRows.size(); ++i) {
        const std::string row = "/GameServicesCanvas/Leaderboard/Card/Rows/Row" + std::to_string(i);
        EXPECT_EQ(TextAt(row + "/Name"), rows[i].name);
        EXPECT_EQ(TextAt(row + "/Score"), std::to_string(rows[i].score));
        EXPECT_EQ(TextAt(row + "/Rank"), std::to_string(rows[i].rank));
    }
    // With 50000 points three rows stand above the player, which puts the player in the fourth,
    // index 3. The name is written out here because the loop compares the screen only with the
    // service's own rows.
    EXPECT_EQ(TextAt("/GameServicesCanvas/Leaderboard/Card/Rows/Row3/Name"), "You (Driver)");
    Tap(KeyCode::Escape);
    EXPECT_FALSE(overlay->leaderboardShowing());
}

TEST_F(GameServicesOverlayTest, ThePadSwitchesBetweenTheScreensAndClosesThem) {
    SignIn();
    // Only the second achievement is reported, so the screen must show one locked and one unlocked
    // row.
    local().ReportProgress("Achievement0000002", 100.0, {});
    Frames(2);
    local().ShowLeaderboardUI();
    Frames(1);
    // The focus starts on the tab at the foot (the first key shows it):
    // pressing it opens the achievements.
    Tap(KeyCode::Down);
    Tap(KeyCode::Return);
    EXPECT_FALSE(overlay->leaderboardShowing());
    EXPECT_TRUE(overlay->achievementsShowing());
    EXPECT_EQ(TextAt("/GameServicesCanvas/Achievements/Card/Rows/Row0/State"), "Locked");
    EXPECT_EQ(TextAt("/GameServicesCanvas/Achievements/Card/Rows/Row1/Name"), "Sideways Habit");
    EXPECT_EQ(TextAt("/GameServicesCanvas/Achievements/Card/Rows/Row1/State"), "Unlocked");
    // Two achievements are defined, so the third row has nothing to show and is hidden. Find still
    // reaches it while it is inactive.
    EXPECT_FALSE(
        engine->scenes().Find("/GameServicesCanvas/Achievements/Card/Rows/Row2")->activeSelf());
    // Up to the close button in the corner, and press it.
    Tap(KeyCode::Up);
    Tap(KeyCode::Up);
    Tap(KeyCode::Return);
    EXPECT_FALSE(overlay->achievementsShowing());
}

}  // namespace
}  // namespace td::services
