#pragma once
// MenuManager: runs the menu scene. It opens on the first-time tutorial page
// (a new player), on level selection (after a level left through the result
// page's Continue) or on the intro page; it moves between the pages under the
// transition with a half-second switch, turns the menu and garage cameras and
// the light, plays the menu music, reports the pages to the framework, and
// runs the garage: browsing the 20 cars, buying one with coins and starting
// the selected level for 2 fuel.
//
// Pages by index in allPages: 0 tutorial, 1 main menu, 2 settings, 3 level
// selection, 4 garage. The switch happens 0.5 s after the press, by timer, so
// the old page stays up under the transition until then.
//
// Beyond the plain rules the garage refuses what would cost the player: a
// car already owned is not sold again (a second press on buy), a car not
// owned is not driven, a saved car number outside 1..20 shows car 1.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace td {

class AudioManager;
class Camera;
class Text;
class TransitionAnimator;

class MenuManager : public Component {
  public:
    static constexpr int kTutorialPage = 0;
    static constexpr int kMainMenuPage = 1;
    static constexpr int kSettingsPage = 2;
    static constexpr int kLevelSelectionPage = 3;
    static constexpr int kGaragePage = 4;
    static constexpr float kPageSwitch = 0.5f;
    static constexpr float kBrowseLock = 0.7f;
    static constexpr float kMenuAdDelay = 2.0f;
    static constexpr float kIntroFade = 5.0f;
    static constexpr float kPurchaseEffect = 1.0f;
    static constexpr float kRefusalShown = 2.0f;
    static constexpr int32_t kCars = 20;
    static constexpr int kPlaySound = 2;

    Ref<AudioManager> audioManager;
    Ref<GameObject> menuPlayer;  // its sound sources are silenced on the menu pages
    Ref<GameObject> introPage;
    Ref<TransitionAnimator> transitionEffect;
    std::vector<Ref<GameObject>> allPages;
    static inline Ref<MenuManager> _instance;
    Ref<Camera> menuCamera;
    Ref<Camera> garageCamera;
    Ref<GameObject> directionalLight;
    float introBgVolume = 0.0f;
    Ref<GameObject> tutorialContent;
    std::vector<Ref<GameObject>> AllVehicles;  // slot = car number - 1
    Ref<GameObject> refillPopUp;
    int32_t vehicleIndx = 0;
    Ref<GameObject> playBtn;
    Ref<GameObject> purchaseBtn;
    Ref<GameObject> costPatch;
    std::vector<int32_t> carCosts;       // slot = car number - 1
    std::vector<Ref<GameObject>> specs;  // slot = car number - 1
    Ref<Text> carSelTotalCoinsTxt;
    Ref<Text> levelSelectionTotalCoins;
    Ref<Text> carCostTxt;
    Ref<GameObject> purchasePopUp;
    Ref<GameObject> purchaseParticle;
    Ref<GameObject> energyBar;
    Ref<GameObject> energyBarLs;
    bool canClick = true;
    // Why the garage refused the last press ("Not enough coins", ...); shown
    // for 2 s. Optional.
    Ref<Text> refusalTxt;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- page handlers (buttons) ----
    void ShowMenu();
    void ShowLevelSelection();
    void ShowVehicleSelection();
    void ShowSettings();
    void ShowMenuFromSettings();
    void ShowRefilPopUp();
    void ShowLeaderBoard();
    void ShowAchievement();
    void ShowMoreGames();
    void LoadTutorialGame();
    void OnNext();
    void OnPrev();
    void BuyCar();
    void LoadGame();
    void ShowCurrentVehicle();
    // The buy button opens the confirmation; its cancel closes it.
    void ShowPurchasePopUp();
    void HidePurchasePopUp();
    // The back key (Escape, the pad's B, the device's back): closes a popup,
    // else one page back; on the main menu, where it has nowhere further to
    // go, the exit popup answers it.
    void OnBack();

    // ---- timed and internal steps ----
    void HideAllPages();
    void DisplayMenu();
    void DisplayLevelSelection();
    void DisplayVehicleSelection();
    void DisplaySettings();
    void ShowIntro();
    void PlayMusicWithDelay();
    void OpenAdWithDelay();
    void OnLoadGame();
    void DisplayLoading();
    void EnableClick();
    void DisableParticle();
    void HideRefusal();
    void tweenOnUpdateCallBack(float v);
    void CheckVehicleIndex();
    Routine ShowFirstTimeTutorial();
    void StartShowFirstTimeTutorial() { StartCoroutine(ShowFirstTimeTutorial()); }

    // The page last asked for (allPages index; -1 the intro page).
    int currentPage() const { return currentPage_; }

  private:
    void ShowCurrentVehicleSlot();
    void OpenAt(int page);
    void SetCameras(bool menuOn);
    void SetLight(bool on);
    void SilenceMenuPlayer();
    void Transition();
    void ShowPage(int index);
    void ShowSocialButtons(bool on);
    void SetCoinTexts(int32_t coins);
    void IntroMusicFade();
    void Refuse(const std::string& why);
    bool CarOwned(int32_t slot) const;
    int32_t CarCost(int32_t slot) const;

    int currentPage_ = -1;
    bool loadingGame_ = false;  // a play was started: no second one
};

}  // namespace td
