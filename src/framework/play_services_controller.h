#pragma once
// PlayServicesController: the game's side of the platform's game services,
// a scene singleton of the boot scene reached through
// PlayServicesController::instance. The ad scheduler's page reports drive
// it: the first Menu report of a launch signs the player in (interactively
// until a sign-in has once succeeded, "IsGoogleAuthenticate", silently
// after), and every level-complete report unlocks that level's achievement
// and submits the total score. The menu's leaderboard and achievements
// buttons reach it through the facade.
//
// Unlocks and scores reported while the player is not signed in are
// dropped, and a failed report is not repeated: the services keep the best
// score, and the achievement comes again the next time its level is won.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Scene;

namespace services {
class IGameServicesSdk;
}

class PlayServicesController : public Component {
  public:
    static Ref<PlayServicesController> instance;

    // Entry i is the level whose completion unlocks AchievementIds[i].
    std::vector<int32_t> UnlockAchievementsInLvls;
    // Entries 0..4 are filled when the controller first runs.
    std::array<std::string, 10> AchievementIds;
    // The automatic sign-in was tried in this launch.
    bool IsCheckedSignIn = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int32_t LvlNo);
    void SubmitScoreToLB(int32_t score);

    // The services it talks to; until set, this engine's local stand-in.
    void UseServices(services::IGameServicesSdk& sdk) { sdk_ = &sdk; }

  private:
    services::IGameServicesSdk& Sdk();
    void Authenticate(bool silent);

    services::IGameServicesSdk* sdk_ = nullptr;
};

// The controller's object in the boot scene, with the levels of the five
// achievements, and the stand-in services' screens over the game.
void AddPlayServices(Scene& scene);

}  // namespace td
