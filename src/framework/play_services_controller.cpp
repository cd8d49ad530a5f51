/*
 * Signs the player in to the game services and sends them achievement unlocks and scores. Start
 * sets up the SDK and has to run before a sign-in or report; CheckAutoSignIn then makes one
 * automatic attempt, whose result reaches SignInCallback, and a success is remembered in the
 * preferences. Reports and screens check the SDK's own sign-in state first, not the saved key.
 * AddPlayServices builds the object and fills the level list, which pairs by position with the ids
 * Start copies.
 */
#include "framework/play_services_controller.h"

#include <algorithm>
#include <string>

#include "framework/dont_destroy_on_load.h"
#include "framework/play_services_ids.h"
#include "game/data/preference_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/services/game_services_overlay.h"
#include "platform/sdk/services/local_game_services.h"

namespace td {
namespace {

constexpr std::string_view kAuthenticatedKey = PrefKey("IsGoogleAuthenticate").name;

std::string Result(bool success) {
    return success ? "true" : "false";
}

}  // namespace

Ref<PlayServicesController> PlayServicesController::instance;

// Falls back to the engine's local services on first use and keeps that choice. Start initialises
// whichever SDK is set at that moment, so UseServices has to come before it.
services::IGameServicesSdk& PlayServicesController::Sdk() {
    if (!sdk_) sdk_ = &Engine::Current().Service<services::LocalGameServices>();
    return *sdk_;
}

void PlayServicesController::Awake() {
    instance = this;
    IsCheckedSignIn = false;
}

void PlayServicesController::OnDestroy() {
    // Cleared only while it still points here: if a newer controller's Awake has taken the slot,
    // destroying this one must not empty it.
    if (instance.Peek() == this) instance = nullptr;
}

void PlayServicesController::Start() {
    services::IGameServicesSdk& sdk = Sdk();
    const services::ClientConfiguration configuration = services::DefaultClientConfiguration();
    sdk.EnableDebugLog(true);
    sdk.Initialize(configuration);
    sdk.Activate();
    sdk.SetDefaultLeaderboardForUI(play_services::kLeaderboardId);
    Debug::Log("game services: local user authenticated " + Result(sdk.IsAuthenticated()));
    // Copies the table's five ids in table order and leaves entries 5 to 9 alone; an empty id
    // there later means no achievement to unlock.
    for (size_t i = 0; i < play_services::kAchievements.size(); ++i)
        AchievementIds[i] = play_services::kAchievements[i].id;
}

void PlayServicesController::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    // With no stored value the default "false" leads to the interactive sign-in; any text other
    // than "false" takes the silent way.
    if (PlayerPrefs::GetString(kAuthenticatedKey, "false") == "false")
        SignIn();
    else
        Authenticate(true);
    // Raised once the attempt is requested, whatever its result, so a failed or cancelled sign-in
    // is not retried by later calls; Awake lowers it.
    IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
    if (Sdk().IsAuthenticated()) return;
    Authenticate(false);
}

void PlayServicesController::Authenticate(bool silent) {
    // The answer may arrive after this object is gone, so the callback holds a Ref and looks it up
    // again instead of capturing this.
    Sdk().Authenticate(
        [self = Ref<PlayServicesController>(this)](bool success) {
            if (PlayServicesController* controller = self.get())
                controller->SignInCallback(success);
        },
        silent);
}

void PlayServicesController::SignInCallback(bool success) {
    if (success) {
        PlayerPrefs::SetString(kAuthenticatedKey, "true");
        Debug::Log("game services: signed in");
    } else {
        // The key stays as it was, so a launch that never signed in asks again.
        Debug::Log("game services: sign-in failed or cancelled");
    }
}

void PlayServicesController::ShowLeaderBoards() {
    if (Sdk().IsAuthenticated()) {
        Sdk().ShowLeaderboardUI();
        return;
    }
    // Only the sign-in starts here: SignInCallback does not open the screen, so the player has to
    // press again once signed in.
    SignIn();
    Debug::Log("Cannot show leaderboard: not authenticated");
}

void PlayServicesController::ShowAchievements() {
    if (Sdk().IsAuthenticated()) {
        Sdk().ShowAchievementsUI();
        return;
    }
    SignIn();
    Debug::Log("Cannot show Achievements, not logged in");
}

void PlayServicesController::Check_UnlockAchievement(int32_t LvlNo) {
    // With the levels 1, 5, 10, 20, 30, completing level 10 finds entry 2 and so reports
    // AchievementIds[2]; level 7 is not in the list and returns at once. A level listed twice
    // would use its first entry.
    const auto found =
        std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (found == UnlockAchievementsInLvls.end()) return;
    const auto i = static_cast<size_t>(found - UnlockAchievementsInLvls.begin());
    if (!Sdk().IsAuthenticated()) return;
    // An entry past the achievements there are has none to unlock.
    if (i >= AchievementIds.size() || AchievementIds[i].empty()) {
        Debug::LogError("game services: level " + std::to_string(LvlNo) +
                        " has no achievement (entry " + std::to_string(i) + ")");
        return;
    }
    Sdk().ReportProgress(AchievementIds[i], 100.0, [](bool success) {
        Debug::Log("Achievement unlocked " + Result(success));
    });
}

void PlayServicesController::SubmitScoreToLB(int32_t score) {
    if (!Sdk().IsAuthenticated()) return;
    Sdk().ReportScore(score, play_services::kLeaderboardId,
                      [](bool success) { Debug::Log("Score submitted to LB " + Result(success)); });
}

void AddPlayServices(Scene& scene) {
    GameObject& object = scene.CreateObject("PlayServicesController");
    PlayServicesController& controller = object.AddComponent<PlayServicesController>();
    // Levels go in the same table order in which Start copies the ids; a different order would
    // unlock the wrong achievement.
    for (const play_services::AchievementEntry& entry : play_services::kAchievements)
        controller.UnlockAchievementsInLvls.push_back(entry.level);
    object.AddComponent<DontDestroyOnLoad>();

    // What the services' console holds for this game, for the local stand-in.
    std::vector<services::AchievementDefinition> achievements;
    for (const play_services::AchievementEntry& entry : play_services::kAchievements)
        achievements.push_back({entry.id, entry.name, entry.description});
    Engine::Current().Service<services::LocalGameServices>().Define(
        {{play_services::kLeaderboardId, play_services::kLeaderboardTitle}},
        std::move(achievements));
    services::AddGameServicesOverlay(scene).gameObject().AddComponent<DontDestroyOnLoad>();
}

TD_REGISTER_COMPONENT(PlayServicesController) {
    type.StaticField("instance", &PlayServicesController::instance);
    type.Field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls);
    type.Field("AchievementIds", &PlayServicesController::AchievementIds);
    type.Field("IsCheckedSignIn", &PlayServicesController::IsCheckedSignIn);
    type.Method("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn);
    type.Method("SignIn", &PlayServicesController::SignIn);
    type.Method("SignInCallback", &PlayServicesController::SignInCallback);
    type.Method("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards);
    type.Method("ShowAchievements", &PlayServicesController::ShowAchievements);
    type.Method("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement);
    type.Method("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
}

}  // namespace td
