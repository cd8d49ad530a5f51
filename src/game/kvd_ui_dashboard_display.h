#pragma once
// KVD_UIDashboardDisplay: the heads-up display of the game scene, on the
// interface canvas beside the package's KVD_DashboardInputs, which it reads.
//
// It decides three things itself: the gauge texts and lamps (after every
// frame), the display mode (every frame) and pause / resume. Everything else
// it holds is written from outside through `_instance`: the level flow shows
// and hides the tutorial panels, controls, gauges, the time-out popup and the
// result page; the objectives write the target texts and light the stars; the
// drift and hit scoring write the drift-score texts and the hit counter.
//
// Without a KVD_DashboardInputs on its object the dashboard switches itself
// off when created: no gauges, no display mode, no `_instance`.

#include <string>
#include <vector>

#include "game/dashboard_gauges.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class GameManager;
class GameObject;
class Image;
class KVD_DashboardInputs;
class Text;

class KVD_UIDashboardDisplay : public Component {
  public:
    enum class DisplayType { Full = 0, Customization = 1, TopButtonsOnly = 2, Off = 3 };

    // Lamp colours.
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kDarkRed{0.1f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kIndicatorBright{1.0f, 0.5f, 0.0f, 1.0f};
    static constexpr Color kIndicatorDim{0.5f, 0.25f, 0.0f, 1.0f};

    static constexpr float kHeatWarning = 100.0f;       // engine heat at which the lamp lights
    static constexpr float kFuelWarning = 10.0f;        // litres below which the lamp lights
    static constexpr float kRpmWarningMargin = 500.0f;  // below the maximum engine speed

    static Ref<KVD_UIDashboardDisplay> _instance;  // the dashboard of the loaded game scene

    Ref<KVD_DashboardInputs> inputs;  // on the own object, looked up when created
    DisplayType displayType = DisplayType::Full;

    Ref<GameObject> cutSceneObjects;
    Ref<GameObject> firstTimeTutorialObj;
    Ref<GameObject> edgeDriftTutorial;
    Ref<GameObject> tutorialCompleteObj;
    Ref<GameObject> topButtons;  // optional
    Ref<GameObject> controllerButtons;
    Ref<GameObject> controlButtonhelp;
    Ref<GameObject> gauges;
    Ref<GameObject> customizationMenu;  // optional

    Ref<Text> RPMLabel;        // optional
    Ref<Text> KMHLabel;        // optional
    Ref<Text> GearLabel;       // optional
    Ref<Text> recordingLabel;  // optional

    Ref<Text> driftCountTxt;
    Ref<Text> edgeDriftCountTxt;
    Ref<Text> totalDriftTxt;
    Ref<Text> totalEdgeDriftCountTxt;
    Ref<Text> driftMultiplyTxt;

    Ref<Image> ABS, ESP, Park, Headlights;                  // optional
    Ref<Image> leftIndicator, rightIndicator;               // used only when both are set
    Ref<Image> heatIndicator, fuelIndicator, rpmIndicator;  // optional

    Ref<GameObject> raceHelp, rightHelp, showDriftScore, edgeDriftObj;
    Ref<GameObject> hitTargetTutorialObj, collectTargetTutorialObj;

    Ref<GameObject> pausePage;
    Ref<GameObject> resultPage;
    Ref<GameObject> timeOutPopUp;

    Ref<Text> driftTargetTxt, edgeTargetTxt;
    Ref<Text> hitTargetTxt;
    Ref<Text> hitText;
    Ref<Image> hitIcon;  // optional: beside hitText, a hit or a flag by the level's target
    std::vector<Ref<GameObject>> stars = std::vector<Ref<GameObject>>(3);
    Ref<GameObject> hitObj;
    Ref<Text> hitTxt;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Pause page.
    void PauseGame();
    void ResumeGame();
    void Home();
    void RestartGame();
    void ClosePopUp();
    void ShowMoreGames();

    // The reset button: the player car's reset, as R on the keyboard.
    void ResetCar();

    // Tutorial panels, forwarded to the level flow.
    void ContinueTutorial();
    void ContinueEdgeTutorial();
    void ContinueAfterScoreDisplay();
    void ContinueAfterEdgeDrift();
    void HideTutorialComplete();

    void SetDisplayType(DisplayType type) { displayType = type; }

    // Paused by PauseGame, until ResumeGame.
    bool paused() const { return paused_; }
    // The saved "soundVolume" within 0..1; 1 when none was ever saved.
    static float SavedVolume();

  private:
    GameManager* LevelFlow(const char* handler);

    bool paused_ = false;
    bool leaving_ = false;  // Home or RestartGame asked for a scene load
    bool warnedTopButtonsOnly_ = false;
    GaugeText gaugeText_;
};

}  // namespace td
