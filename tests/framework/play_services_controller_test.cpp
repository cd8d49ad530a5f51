// PlayServicesController over the local game services in the boot scene's
// framework objects: which achievement a completed level unlocks, the
// buttons that open the screens through the facade, and a sign-in asked for
// while one runs.

#include "framework/play_services_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/framework_fixture.h"
#include "framework/play_services_buttons.h"
#include "framework/play_services_ids.h"
#include "platform/engine/object.h"
#include "platform/sdk/services/game_services_overlay.h"
#include "platform/sdk/services/local_game_services.h"
#include "platform/sdk/services/services_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace td::testing {
namespace {

using services::ServicesStore;

// The controller and the overlay are looked up anew at each use rather than stored, so the helpers
// only work while the fixture's boot scene holds those objects.
class PlayServicesTest : public FrameworkTest {
  protected:
    PlayServicesController& controller() { return *PlayServicesController::instance; }
    services::LocalGameServices& local() { return engine->Service<services::LocalGameServices>(); }
    services::GameServicesOverlay& overlay() {
        return *Object::FindObjectOfType<services::GameServicesOverlay>();
    }
    // Signing in is not finished when the call returns. A second has to run before the local
    // services report an authenticated player, and the tests that unlock or open screens start
    // from there.
    void SignIn() {
        controller().SignIn();
        Seconds(1.0f);
        ASSERT_TRUE(local().IsAuthenticated());
    }
    // Reads the store directly by the id at index i, so the tests see what was really recorded and
    // not what the controller believes. The index must lie within kAchievements.
    static bool Unlocked(size_t i) {
        return ServicesStore::IsUnlocked(play_services::kAchievements[i].id);
    }
};

TEST_F(PlayServicesTest, TheFirstRunFillsTheFiveIdsAndLeavesTheRestEmpty) {
    // The comparison checks both sides at once: entries 0 to 4 must hold an id and entries from 5
    // on must be empty.
    for (size_t i = 0; i < controller().AchievementIds.size(); ++i)
        EXPECT_EQ(controller().AchievementIds[i].empty(), i >= 5) << i;
    EXPECT_EQ(controller().UnlockAchievementsInLvls, (std::vector<int32_t>{1, 5, 10, 20, 30}));
}

TEST_F(PlayServicesTest, ALevelListedTwiceUnlocksOnlyTheAchievementOfItsFirstEntry) {
    SignIn();
    // Level 7 stands at entries 0 and 2, and the search ends at the first match, so achievement 0
    // unlocks while 1 (level 3) and 2 stay locked.
    controller().UnlockAchievementsInLvls = {7, 3, 7};
    controller().Check_UnlockAchievement(7);
    Frames(2);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Unlocked(1));
    EXPECT_FALSE(Unlocked(2));
    controller().Check_UnlockAchievement(4);  // in no entry
    Frames(2);
    // Starts at 1 because achievement 0 is already unlocked by the call for level 7.
    for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(Unlocked(i)) << i;
}

TEST_F(PlayServicesTest, AnEntryPastTheAchievementsUnlocksNothingAndSaysSo) {
    SignIn();
    // Six levels against five filled ids: level 6 is found at entry 5, the first position without
    // an achievement.
    controller().UnlockAchievementsInLvls = {1, 2, 3, 4, 5, 6};
    // Emptied after the sign-in so that the two log checks below see just what this unlock attempt
    // writes.
    Debug::Clear();
    controller().Check_UnlockAchievement(6);
    Frames(2);
    EXPECT_TRUE(Debug::Contains("level 6 has no achievement (entry 5)"));
    EXPECT_FALSE(Debug::Contains("Achievement unlocked"));
}

TEST_F(PlayServicesTest, TheButtonHandlersOpenTheScreensThroughTheFacade) {
    SignIn();
    Scene& scene = engine->scenes().activeScene();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto addButton = [&](const char* name) -> GameObject& {
        GameObject& object = scene.CreateObject(name, &canvas.transform());
        object.AddComponent<RectTransform>().SetSizeDelta({100, 50});
        object.AddComponent<Button>();
        return object;
    };
    GameObject& board = addButton("LB");
    board.AddComponent<ShowLBHandler>();
    GameObject& list = addButton("Ach");
    list.AddComponent<ShowAchHandler>();
    Frames(1);
    // The clicks come after a frame has run with the new handlers in the scene.
    EventSystem& events = *engine->GetSystem<EventSystem>();
    events.Click(*board.GetComponent<Button>());
    EXPECT_TRUE(overlay().leaderboardShowing());
    events.Click(*list.GetComponent<Button>());
    EXPECT_TRUE(overlay().achievementsShowing());
    // Opening the achievements must also close the leaderboard, which was still showing from the
    // first click.
    EXPECT_FALSE(overlay().leaderboardShowing());
}

TEST_F(PlayServicesTest, AnAutomaticSignInRunsOncePerLaunch) {
    controller().CheckAutoSignIn();
    EXPECT_TRUE(controller().IsCheckedSignIn);
    EXPECT_TRUE(local().signingIn());
    Seconds(1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");
    services::LocalGameServices& s = local();
    // Signing out removes the other reason for not signing in again. What holds back the second
    // call is then the check already made in this launch, not an authenticated player.
    s.SignOut();
    controller().CheckAutoSignIn();
    EXPECT_FALSE(s.signingIn());
}

}  // namespace
}  // namespace td::testing
