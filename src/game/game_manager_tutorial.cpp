// The first-play tutorial of GameManager: a chain of panels that stop the
// game (time scale 0) and of presses and timers that move it on. Which press
// moves which stage on is the driving controls' hook (tutorial_press_hook.h).

#include <string>

#include "framework/ad_manager.h"
#include "game/data/game_data.h"
#include "game/game_manager.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_exit.h"
#include "game/level_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

// Read afresh at each use, since the dashboard may not exist yet or may be gone; callers test for
// null.
KVD_UIDashboardDisplay* Dashboard() {
    return KVD_UIDashboardDisplay::_instance.get();
}

void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

bool Shown(const Ref<GameObject>& object) {
    // False for an empty reference, and also for an object that is switched on but sits under a
    // hidden parent.
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

// Height is left free, so the car can still settle on the ground while it can neither drive off
// nor turn.
constexpr int kFrozenForEdgeLesson = kFreezeRotation | kFreezePositionX | kFreezePositionZ;

}  // namespace

void GameManager::SetControlInteractable(int buttonType, bool on) {
    KVD_UIDashboardDisplay* dashboard = Dashboard();
    GameObject* buttons = dashboard ? dashboard->controllerButtons.get() : nullptr;
    // The controls sit under the dashboard's controller group, which may be
    // hidden at the time; without one, the live controls.
    const std::vector<KVD_UIController*> controls =
        buttons ? buttons->GetComponentsInChildren<KVD_UIController>(true)
                : Object::FindObjectsOfType<KVD_UIController>();
    // Each control of the given type is changed, not just the first; if none matches, nothing
    // happens.
    for (KVD_UIController* control : controls)
        if (static_cast<int>(control->_buttonType) == buttonType) control->interactable = on;
}

void GameManager::SetSteeringAndBrakeInteractable(bool on) {
    for (ButtonType type :
         {ButtonType::brake, ButtonType::handBrake, ButtonType::leftBtn, ButtonType::rightBtn})
        SetControlInteractable(static_cast<int>(type), on);
}

// Used twice: by the timer from Start, and again by HideEdgeTutorialObj to open the edge lesson.
// Time stops here, so timers already set wait until a later step restores the scale.
void GameManager::ShowForFirstTimeTutorial() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard())
        Show(dashboard->firstTimeTutorialObj, true);
    SetSteeringAndBrakeInteractable(false);
    Time::SetTimeScale(0.0f);
}

// Showing raceHelp is what arms StartVehicleForTutorial, which does nothing while that panel is
// hidden. The time scale is not touched here.
void GameManager::StartTutorial() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) {
        Show(dashboard->raceHelp, true);
        Show(dashboard->firstTimeTutorialObj, false);
        Show(dashboard->controllerButtons, true);
        Show(dashboard->gauges, true);
    }
}

void GameManager::StartVehicleForTutorial() {
    KVD_UIDashboardDisplay* dashboard = Dashboard();
    // raceHelp serves as a latch: the first call hides it, so repeated presses return here and
    // cannot start the lesson twice.
    if (!dashboard || !Shown(dashboard->raceHelp)) return;
    Show(dashboard->raceHelp, false);
    // The count is 1 on the first pass, which leads to the steering lesson. StartEdgeTutorial sets
    // it to 2, so the second pass shows the edge-drift panel.
    if (tutorialCount == 1)
        Invoke("RightTutorial", 2.0f);
    else
        Show(dashboard->edgeDriftObj, true);
}

void GameManager::RightTutorial() {
    // Only the right button comes back; left, brake and handbrake stay off from
    // ShowForFirstTimeTutorial.
    SetControlInteractable(static_cast<int>(ButtonType::rightBtn), true);
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) Show(dashboard->rightHelp, true);
    Time::SetTimeScale(0.0f);
}

void GameManager::HideRightTutorial() {
    // Time has to run again for the 1 s timer below to count down and bring up the drift score
    // panel.
    Time::SetTimeScale(1.0f);
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) Show(dashboard->rightHelp, false);
    Invoke("ShowDriftScore", 1.0f);
}

void GameManager::ShowDriftScore() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) Show(dashboard->showDriftScore, true);
    Time::SetTimeScale(0.0f);
}

void GameManager::HideDriftScoreDisplay() {
    // As in HideRightTutorial, the next step's timer needs running time; the player then drives
    // for 2 s before the edge lesson.
    Time::SetTimeScale(1.0f);
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) Show(dashboard->showDriftScore, false);
    Invoke("StartEdgeTutorial", 2.0f);
}

void GameManager::MoveCarToStart() {
    GameObject* car = currentPlayer.get();
    LevelManager* level = levelManager.get();
    // Without a car, a level or a start point the car stays where it is.
    if (!car || !level || !level->vehiclePos) return;
    car->transform().SetPosition(level->vehiclePos->position());
    car->transform().SetRotation(level->vehiclePos->rotation());
    // Put back at rest: the speed it had would carry it off when it is let go.
    if (auto* body = car->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
}

void GameManager::StartEdgeTutorial() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) Show(dashboard->edgeDriftTutorial, true);
    SetSteeringAndBrakeInteractable(false);
    MoveCarToStart();
    tutorialCount = 2;
    // Time is not stopped in this step, so the constraints are what hold the car at the start
    // while the panel is up. They go on after the move.
    if (GameObject* car = currentPlayer.get())
        if (auto* body = car->GetComponent<Rigidbody>()) body->constraints = kFrozenForEdgeLesson;
}

void GameManager::HideEdgeTutorialObj() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) {
        Show(dashboard->edgeDriftTutorial, false);
        Show(dashboard->controllerButtons, true);
    }
    // Opens the first panel again and switches steering and brakes off once more; with the count
    // now at 2, the same chain leads to the edge-drift panel.
    ShowForFirstTimeTutorial();
    Time::SetTimeScale(0.0f);
    // Set while the scale is 0, so the 1.5 s begin to count only when time runs again.
    Invoke("ShowArrowOnEdge", 1.5f);
    // Lifted while time stands still, so the car does not move off before the play resumes.
    if (GameObject* car = currentPlayer.get())
        if (auto* body = car->GetComponent<Rigidbody>()) body->constraints = kFreezeNone;
}

void GameManager::ShowArrowOnEdge() {
    Time::SetTimeScale(0.0f);
    if (LevelManager* level = levelManager.get()) Show(level->edgeTutorialArrow, true);
}

// Ends the edge lesson by giving back both the running time and the controls that were switched
// off.
void GameManager::ContinueAfterEdgeDrift() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard()) Show(dashboard->edgeDriftObj, false);
    Time::SetTimeScale(1.0f);
    SetSteeringAndBrakeInteractable(true);
}

void GameManager::ShowTutorialComplete() {
    KVD_UIDashboardDisplay* dashboard = Dashboard();
    if (!dashboard || tutorialCount != 2) return;
    // A missing panel returns before time is stopped, since there would be nothing on screen to
    // close.
    if (!dashboard->tutorialCompleteObj || Shown(dashboard->tutorialCompleteObj)) return;
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::LC, SelectedLevel(), 0);
    // Moving on to 3 makes further calls fail the test above, so the completion is reported once.
    tutorialCount = 3;
    Show(dashboard->tutorialCompleteObj, true);
    Time::SetTimeScale(0.0f);
}

void GameManager::HideTutorialComplete() {
    if (KVD_UIDashboardDisplay* dashboard = Dashboard())
        Show(dashboard->tutorialCompleteObj, false);
    // The time scale outlives the scene, and OnDestroy resets only the slow-motion value, so a
    // scale of 0 would carry over into the menu.
    Time::SetTimeScale(1.0f);
    Debug::Log("tutorial Completed");
    // Later plays open with the cinematic camera instead, unless level 1 is selected, which stores
    // kTrue again in Start.
    PlayerPrefs::SetString(GameData::firstTimeTutorial, kFalse);
    LoadThroughLoading(kMenuScene);
}

}  // namespace td
