/*
 * Runs one play of the game scene from the opening to the result page. Start resets the counters
 * and flags, settles the saved level and car, shows the level, spawns the car and sets the first
 * timer; from there each step invokes the next by name: camera, controls, hint. An ending sets a
 * timer that leads to the result page. Level and car are read from GameData at each use, so a
 * write to the saved selection affects the steps after it. GetPlayer uses levelManager and
 * sceneManager, so both are set before it runs.
 */
#include "game/game_manager.h"

#include <string>

#include "framework/ad_manager.h"
#include "fuel/fuel_store.h"
#include "game/data/game_data.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/play_selection.h"
#include "game/tutorial_press_hook.h"
#include "menu/settings/audio_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

using PageType = AdManager::PageType;

// An empty or destroyed reference is skipped, so callers can pass optional scene objects without
// checking them.
void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

// Without an AdManager nothing runs and the play simply goes on.
void RunActions(PageType page, int level, int score) {
    if (AdManager* ads = AdManager::instance.get()) ads->RunActions(page, level, score);
}

}  // namespace

void GameManager::Awake() {
    // Set this early so that code running in Start can already reach the flow through _instance.
    _instance = this;
}

void GameManager::OnDestroy() {
    // This one reads as destroyed by now: forget it quietly, unless a newer
    // one has taken over.
    if (!_instance.Peek()) _instance.Reset();
    // The more-games strip lives on the framework's canvas: it leaves with the level.
    if (AdManager* ads = AdManager::instance.get()) ads->HideLCMoreGames();
    // A slow-motion moment still running (the flags', or the finish's
    // reached after them) ends with the play: the time scale outlives the
    // scene, and the next one would run at a fifth of its speed.
    if (Time::timeScale() == kSlowMotionScale) Time::SetTimeScale(1.0f);
}

int GameManager::SelectedLevel() const {
    // Numbers count from 1: in a scene of 10 levels a saved 3 stays 3, while a saved 12 becomes 1.
    return ValidSelection(GameData::GetSelectedLevel(), static_cast<int>(Levels.size()));
}

int GameManager::SelectedCar() const {
    return ValidSelection(GameData::GetSelectedCar(), static_cast<int>(playerVehicles.size()));
}

void GameManager::Start() {
    if (Levels.empty()) {
        // Nothing to play: no level to show, no car to spawn, no opening.
        starsCollected = hitCount = flagCollectedCount = 0;
        // Both flags are static and keep the last play's values, so they are cleared even when
        // there is nothing to play.
        isLevelComplete = isLevelFailed = false;
        Debug::LogError("GameManager: the scene has no levels to play");
        return;
    }
    // A saved number the scene has no entry for (a damaged save, an older
    // version's) plays the first level or car rather than reading past the
    // lists. A fresh install has none saved yet: its first play is the
    // tutorial, which picks both.
    if (PlayerPrefs::HasKey(GameData::selectedLevel) &&
        GameData::GetSelectedLevel() != SelectedLevel())
        Debug::LogWarning("selectedLevel " + std::to_string(GameData::GetSelectedLevel()) +
                          " is not a level of this scene: level 1 is played");
    if (PlayerPrefs::HasKey(GameData::selectedCar) && GameData::GetSelectedCar() != SelectedCar())
        Debug::LogWarning("selectedCar " + std::to_string(GameData::GetSelectedCar()) +
                          " is not a car of this scene: car 1 is driven");
    // Runs ahead of the tutorial and testing branches, so it reports the level selected on entry,
    // even if they change the selection.
    RunActions(PageType::InGame, SelectedLevel(), 0);
    starsCollected = hitCount = flagCollectedCount = 0;
    isLevelComplete = isLevelFailed = false;
    // Selecting level 1 turns the tutorial on again, even after HideTutorialComplete has stored
    // kFalse.
    if (SelectedLevel() == 1) PlayerPrefs::SetString(GameData::firstTimeTutorial, kTrue);
    _instance = this;
    if (!PlayerPrefs::HasKey(GameData::firstTimeTutorial))
        PlayerPrefs::SetString(GameData::firstTimeTutorial, kTrue);
    // The camera steps below need the scene manager before the level is shown.
    if (!sceneManager) sceneManager = GetComponent<KVD_SceneManager>();

    if (PlayerPrefs::GetString(GameData::firstTimeTutorial) == kTrue) {
        // In game time the camera switches at about 0.1 s, the controls appear at 2.1 s and this
        // panel at 3.5 s. The panel stops time, so the hint check due at 3.6 s waits until time
        // runs again.
        Invoke("ShowForFirstTimeTutorial", kFirstTutorialPanel);
        // Written before `level` is read below, which is how a fresh install comes to play level 1
        // with car 1.
        GameData::SetSelectedCar(1);
        GameData::SetSelectedLevel(1);
        Debug::Log("tutorial on ");
        Invoke("SetTargetCamera", kTutorialCameraSeconds);
    } else {
        SetCinematicCamera();
        // The normal opening in game time: chase camera at 8 s, controls at 10 s, hint check at
        // 11.5 s.
        Invoke("SetTargetCamera", kCinematicSeconds);
        Debug::Log("tutorial off ");
    }
    // These values go into the saved preferences, so they stay selected after this play. They must
    // be written before `level` is read, or the level shown would still be the earlier choice.
    if (testing) {
        PlayerPrefs::SetString(GameData::firstTimeTutorial, kFalse);
        GameData::SetSelectedCar(1);
        GameData::SetSelectedLevel(4);
    }

    const int level = SelectedLevel();
    Debug::Log("selected level " + std::to_string(level));

    // The list counts from 0, so level 4 is Levels[3]. The index stays inside the list because
    // SelectedLevel replaces unknown numbers and an empty list has already returned above.
    GameObject* levelRoot = Levels[static_cast<size_t>(level - 1)].get();
    if (levelRoot) levelRoot->SetActive(true);
    // A scene manager on this same object takes precedence over one already assigned to the field.
    if (auto* own = GetComponent<KVD_SceneManager>()) sceneManager = own;
    levelManager = levelRoot ? levelRoot->GetComponent<LevelManager>() : nullptr;
    // The play goes on without one: the car is not moved to a start position and LevelComplete
    // skips its target check.
    if (!levelManager)
        Debug::LogError("GameManager: level " + std::to_string(level) + " has no LevelManager");
    ShowTheme(level);
    GetPlayer();
    AttachTutorialHooks();
    if (AudioManager* audio = audioManager.get()) audio->PlayMusic(0);
}

void GameManager::ShowTheme(int level) {
    // A theme is only ever switched on here. The other three are not hidden, so this relies on all
    // of them starting out hidden in the scene.
    switch (ThemeOfLevel(level)) {
        case SceneryTheme::airPortTheme1:
            Show(airPortTheme1, true);
            break;
        case SceneryTheme::airPortTheme2:
            Show(airPortTheme2, true);
            break;
        case SceneryTheme::desertTheme1:
            Show(desertTheme1, true);
            break;
        case SceneryTheme::desertTheme2:
            Show(desertTheme2, true);
            break;
        case SceneryTheme::None:
            break;
    }
}

void GameManager::GetPlayer() {
    const int car = SelectedCar();
    // The empty list is tested before indexing because there is then no valid car number at all.
    // Car 2 uses playerVehicles[1].
    const GameObject* templ =
        playerVehicles.empty() ? nullptr : playerVehicles[static_cast<size_t>(car - 1)].get();
    if (!templ) {
        Debug::LogError("GameManager: no car template for car " + std::to_string(car));
        return;
    }
    // The template stays as it is; the copy becomes currentPlayer, which the tutorial later moves
    // and freezes and DisablePlayer hides.
    GameObject& player = Object::Instantiate(*templ);
    currentPlayer = player;
    if (LevelManager* level = levelManager.get(); level && level->vehiclePos) {
        player.transform().SetPosition(level->vehiclePos->position());
        player.transform().SetRotation(level->vehiclePos->rotation());
    }
    // Registered after it has been placed, so the scene manager receives a car that already stands
    // at the start.
    if (KVD_SceneManager* scene = sceneManager.get())
        scene->RegisterPlayer(player.GetComponent<KVD_CarController>());
}

void GameManager::AttachTutorialHooks() {
    // At start the dashboard may not have run yet to set its _instance.
    KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    if (!dashboard) dashboard = Object::FindObjectOfType<KVD_UIDashboardDisplay>();
    GameObject* buttons = dashboard ? dashboard->controllerButtons.get() : nullptr;
    if (!buttons) return;
    // `true` takes in hidden controls too, since the group may not be shown yet. Start and
    // SetTargetCamera both come here, and the check keeps a control from getting a second hook.
    for (KVD_UIController* control : buttons->GetComponentsInChildren<KVD_UIController>(true))
        if (!control->GetComponent<TutorialPressHook>())
            control->gameObject().AddComponent<TutorialPressHook>();
}

// With a scene manager, a camera found by search is kept in activePlayerCamera, so later calls
// need no search; without one the search runs at each call. The result can be null, and callers
// test for it.
KVD_Camera* GameManager::FollowCamera() {
    KVD_SceneManager* scene = sceneManager.get();
    if (!scene) return Object::FindObjectOfType<KVD_Camera>();
    if (!scene->activePlayerCamera)
        scene->activePlayerCamera = Object::FindObjectOfType<KVD_Camera>();
    return scene->activePlayerCamera.get();
}

void GameManager::SetCinematicCamera() {
    if (KVD_Camera* camera = FollowCamera()) {
        camera->ChangeCamera();
        camera->SetCinematic();
    }
}

void GameManager::SetTargetCamera() {
    if (KVD_Camera* camera = FollowCamera()) {
        camera->ChangeCamera();
        camera->SetThirdPerson();
    }
    if (KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get())
        Show(dashboard->cutSceneObjects, true);
    // A second try for controls that Start could not reach, for example because no dashboard was
    // found then.
    AttachTutorialHooks();
    Invoke("EnableControls", kControlsAfterCamera);
}

void GameManager::EnableControls() {
    if (KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get()) {
        Show(dashboard->controllerButtons, true);
        Show(dashboard->gauges, true);
    }
    Invoke("CheckTutorial", kHintAfterControls);
}

// Hides the controls and gauges but leaves each control's `interactable` alone; the tutorial sets
// that separately.
void GameManager::DisableControls() {
    if (KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get()) {
        Show(dashboard->controllerButtons, false);
        Show(dashboard->gauges, false);
    }
}

void GameManager::CheckTutorial() {
    KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    switch (HintOfLevel(SelectedLevel())) {
        case TargetHint::HitTarget:
            // With the scale at 0 the car and all named timers stand still behind the hint. This
            // method does not start time again.
            Time::SetTimeScale(0.0f);
            if (dashboard) Show(dashboard->hitTargetTutorialObj, true);
            break;
        case TargetHint::CollectTarget:
            Time::SetTimeScale(0.0f);
            if (dashboard) Show(dashboard->collectTargetTutorialObj, true);
            break;
        case TargetHint::None:
            break;
    }
}

void GameManager::SlowMo() {
    // A toggle: 1 becomes 0.2, and 0.2 goes back to 1. The exact float comparison works because
    // the slow value is set from the same constant.
    Time::SetTimeScale(Time::timeScale() == kSlowMotionScale ? 1.0f : kSlowMotionScale);
}

void GameManager::NormalMode() {
    Time::SetTimeScale(1.0f);
    if (KVD_Camera* camera = FollowCamera()) camera->SetThirdPerson();
}

void GameManager::LevelComplete() {
    DisableControls();
    if (LevelManager* level = levelManager.get()) level->CheckHitTarget();
    // From here on TimeOut returns at once, so a clock that runs out after the finish opens no
    // popup.
    isLevelComplete = true;
    // The result page opens 2 s after the finish, and LevelCompleted hides the car 1 s later, at 3
    // s.
    Invoke("LevelCompleted", 2.0f);
    const int level = SelectedLevel();
    // Finishing level 3 stores the unlock for level 4. It is saved now, not with the result page,
    // so it does not depend on the timer above.
    PlayerPrefs::SetString(ComposeKey(GameData::level, level + 1), kUnlocked);
    const int fuel = AddEnergies(kLevelCompleteEnergy);
    Debug::Log("level " + std::to_string(level) + " complete: level " + std::to_string(level + 1) +
               " unlocked, fuel " + std::to_string(fuel));
}

void GameManager::FlagTargetAchieved() {
    DisableControls();
    // Slows time to a fifth for the finish shot, starting from the normal scale of 1; NormalMode
    // ends it.
    SlowMo();
    if (KVD_Camera* camera = FollowCamera()) {
        camera->ChangeCamera();
        camera->SetCinematic();
    }
    // Timers count game time, so 0.4 s at scale 0.2 lasts about 2 real seconds. LevelCompleted is
    // due at 1.0 s: the remaining 0.6 s run at normal speed, which puts the result page about 2.6
    // real seconds after the last flag.
    Invoke("NormalMode", 0.4f);
    if (AudioManager* audio = audioManager.get()) {
        audio->StopAllMusic();
        audio->PlayMusic(2);
    }
    // Set before the result page timer is due, so that running out of time during the finish shot
    // is ignored.
    isLevelComplete = true;
    Invoke("LevelCompleted", 1.0f);
    const int level = SelectedLevel();
    PlayerPrefs::SetString(ComposeKey(GameData::level, level + 1), kUnlocked);
    Debug::Log("level " + std::to_string(level) + " complete by flags: level " +
               std::to_string(level + 1) + " unlocked");
}

// Both successful endings arrive here through their timers, LevelComplete after 2 s and
// FlagTargetAchieved after 1 s of game time.
void GameManager::LevelCompleted() {
    Invoke("DisablePlayer", 1.0f);
    if (AudioManager* audio = audioManager.get()) {
        audio->StopAllMusic();
        audio->PlayMusic(3);
    }
    if (KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get())
        Show(dashboard->resultPage, true);
    // The completed level's page carries the studio's next game picture.
    if (AdManager* ads = AdManager::instance.get()) ads->ShowLCMoreGames();
    // Reports the saved total score, or 0 when none has been stored; LevelFail reports 0 in its
    // place.
    RunActions(PageType::LC, SelectedLevel(), PlayerPrefs::GetInt(GameData::totalScore, 0));
}

void GameManager::DisablePlayer() {
    Show(currentPlayer, false);
}

void GameManager::TimeOut() {
    // A completed level cannot time out afterwards.
    if (isLevelComplete) return;
    if (KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get())
        Show(dashboard->timeOutPopUp, true);
    // The popup stays up for 2 s of game time before LevelFail swaps it for the result page.
    Invoke("LevelFail", 2.0f);
}

void GameManager::LevelFail() {
    if (KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get()) {
        Show(dashboard->timeOutPopUp, false);
        Show(dashboard->resultPage, true);
    }
    RunActions(PageType::LF, SelectedLevel(), 0);
}

// Invoke and CallMethod find methods by text, so a method used as a timer has to be listed here
// under the same string. The tutorial's steps are included although their bodies live in another
// source file.
TD_REGISTER_COMPONENT(GameManager) {
    type.Field("testing", &GameManager::testing);
    type.Field("airPortTheme1", &GameManager::airPortTheme1);
    type.Field("airPortTheme2", &GameManager::airPortTheme2);
    type.Field("desertTheme1", &GameManager::desertTheme1);
    type.Field("desertTheme2", &GameManager::desertTheme2);
    type.Field("sceneManager", &GameManager::sceneManager);
    type.Field("levelManager", &GameManager::levelManager);
    type.Field("playerVehicles", &GameManager::playerVehicles);
    type.Field("currentPlayer", &GameManager::currentPlayer);
    type.Field("Levels", &GameManager::Levels);
    type.Field("hitCount", &GameManager::hitCount);
    type.Field("flagCollectedCount", &GameManager::flagCollectedCount);
    type.StaticField("_instance", &GameManager::_instance);
    type.Field("audioManager", &GameManager::audioManager);
    type.Field("starsCollected", &GameManager::starsCollected);
    type.Field("skyBoxes", &GameManager::skyBoxes);
    type.Field("tutorialCount", &GameManager::tutorialCount);
    type.StaticField("isLevelComplete", &GameManager::isLevelComplete);
    type.StaticField("isLevelFailed", &GameManager::isLevelFailed);

    type.Method("GetPlayer", &GameManager::GetPlayer);
    type.Method("SetCinematicCamera", &GameManager::SetCinematicCamera);
    type.Method("SetTargetCamera", &GameManager::SetTargetCamera);
    type.Method("EnableControls", &GameManager::EnableControls);
    type.Method("DisableControls", &GameManager::DisableControls);
    type.Method("CheckTutorial", &GameManager::CheckTutorial);
    type.Method("SlowMo", &GameManager::SlowMo);
    type.Method("NormalMode", &GameManager::NormalMode);
    type.Method("LevelComplete", &GameManager::LevelComplete);
    type.Method("FlagTargetAchieved", &GameManager::FlagTargetAchieved);
    type.Method("TimeOut", &GameManager::TimeOut);
    type.Method("LevelFail", &GameManager::LevelFail);
    type.Method("LevelCompleted", &GameManager::LevelCompleted);
    type.Method("DisablePlayer", &GameManager::DisablePlayer);
    type.Method("ShowForFirstTimeTutorial", &GameManager::ShowForFirstTimeTutorial);
    type.Method("StartTutorial", &GameManager::StartTutorial);
    type.Method("StartVehicleForTutorial", &GameManager::StartVehicleForTutorial);
    type.Method("RightTutorial", &GameManager::RightTutorial);
    type.Method("HideRightTutorial", &GameManager::HideRightTutorial);
    type.Method("ShowDriftScore", &GameManager::ShowDriftScore);
    type.Method("HideDriftScoreDisplay", &GameManager::HideDriftScoreDisplay);
    type.Method("StartEdgeTutorial", &GameManager::StartEdgeTutorial);
    type.Method("HideEdgeTutorialObj", &GameManager::HideEdgeTutorialObj);
    type.Method("ShowArrowOnEdge", &GameManager::ShowArrowOnEdge);
    type.Method("ContinueAfterEdgeDrift", &GameManager::ContinueAfterEdgeDrift);
    type.Method("ShowTutorialComplete", &GameManager::ShowTutorialComplete);
    type.Method("HideTutorialComplete", &GameManager::HideTutorialComplete);
}

}  // namespace td
