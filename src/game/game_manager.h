#pragma once
// GameManager: the level flow of the game scene, one per scene. It shows the
// selected level and its scenery, spawns the selected car at the level's
// start, runs the opening camera and hands over the controls, runs the
// first-play tutorial, and ends the play: completed (next level unlocked,
// result page) or out of time (time-out popup, result page). It owns the
// counters of a play that the scoring and the objectives write (hits, flags,
// stars) and the completion flags the result page reads.
//
// Every delay is a named timer in game time: slower in slow motion, standing
// still while the time scale is 0.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class AudioManager;
class KVD_Camera;
class KVD_SceneManager;
class KVD_UIDashboardDisplay;
class LevelManager;

class GameManager : public Component {
  public:
    // Opening camera: cinematic this long before the chase camera; the
    // tutorial play switches at once.
    static constexpr float kCinematicSeconds = 8.0f;
    static constexpr float kTutorialCameraSeconds = 0.1f;
    static constexpr float kControlsAfterCamera = 2.0f;
    static constexpr float kHintAfterControls = 1.5f;
    static constexpr float kFirstTutorialPanel = 3.5f;
    static constexpr float kSlowMotionScale = 0.2f;

    // Developer switch: the play runs level 4 with car 1, without tutorial.
    bool testing = false;
    // The scenery themes, all hidden in the scene; one is shown per level.
    Ref<GameObject> airPortTheme1;
    Ref<GameObject> airPortTheme2;
    Ref<GameObject> desertTheme1;
    Ref<GameObject> desertTheme2;
    Ref<KVD_SceneManager> sceneManager;           // taken from this object at start
    Ref<LevelManager> levelManager;               // the selected level's objectives
    std::vector<Ref<GameObject>> playerVehicles;  // car templates, index = car number - 1
    Ref<GameObject> currentPlayer;                // the spawned player car
    std::vector<Ref<GameObject>> Levels;          // level roots, index = level number - 1
    int hitCount = 0;                             // collisions counted this play
    int flagCollectedCount = 0;                   // flags collected this play
    // The level flow of the loaded game scene; empty elsewhere.
    static inline Ref<GameManager> _instance;
    Ref<AudioManager> audioManager;  // optional
    int starsCollected = 0;          // stars earned this play, 0-3
    // Sky materials: entry 0 the airport's, 1 the desert's, 2 the city's.
    std::vector<std::string> skyBoxes;
    // First-play tutorial: 1 before the edge-drift lesson, 2 during it, 3 done.
    int tutorialCount = 1;
    static inline bool isLevelComplete = false;
    static inline bool isLevelFailed = false;  // cleared at start and by the result page

    void Awake() override;
    void Start() override;  // the opening sequence
    void OnDestroy() override;

    // ---- opening ----
    void GetPlayer();
    void SetCinematicCamera();
    void SetTargetCamera();
    void EnableControls();
    void DisableControls();
    void CheckTutorial();  // the level 2 and level 4 target hints
    void SlowMo();
    void NormalMode();

    // ---- endings ----
    void LevelComplete();       // at the finish (and on level 1 when time runs out)
    void FlagTargetAchieved();  // the last flag needed was collected
    void TimeOut();
    void LevelFail();
    void LevelCompleted();
    void DisablePlayer();

    // ---- first-play tutorial (game_manager_tutorial.cpp) ----
    void ShowForFirstTimeTutorial();
    void StartTutorial();
    void StartVehicleForTutorial();
    void RightTutorial();
    void HideRightTutorial();
    void ShowDriftScore();
    void HideDriftScoreDisplay();
    void StartEdgeTutorial();
    void HideEdgeTutorialObj();
    void ShowArrowOnEdge();
    void ContinueAfterEdgeDrift();
    void ShowTutorialComplete();
    void HideTutorialComplete();

    // The level and car of this play: the saved numbers, read afresh, with
    // level 1 / car 1 in place of a number the scene has no entry for.
    int SelectedLevel() const;
    int SelectedCar() const;

  private:
    KVD_Camera* FollowCamera();
    // Every driving control under the dashboard's controller group gets the
    // tutorial's press hook (once).
    void AttachTutorialHooks();
    // Steering and brake controls (left, right, brake, handbrake) on or off;
    // the gas control is never disabled.
    void SetSteeringAndBrakeInteractable(bool on);
    void SetControlInteractable(int buttonType, bool on);
    void MoveCarToStart();
    void ShowTheme(int level);
};

}  // namespace td
