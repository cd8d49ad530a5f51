/*
 * Runs the menu scene as a set of pages and decides which one is visible. Start seeds the save,
 * chooses the opening page, then sets up the garage car, coin texts and volume. ShowMenu,
 * ShowLevelSelection and ShowVehicleSelection record the target page at once and schedule the
 * hiding of the old page and the display of the new one by method name, under a transition. OnBack
 * steers by that recorded page, so currentPage_ must be kept in step with every page change.
 */
#include "menu/menu_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/ad_manager.h"
#include "framework/exit_popup.h"
#include "game/data/coin_total.h"
#include "game/data/game_data.h"
#include "game/data/preference_keys.h"
#include "menu/loading/loading.h"
#include "menu/loading/menu_opening.h"
#include "menu/loading/scene_list.h"
#include "menu/menu_objects.h"
#include "menu/settings/audio_manager.h"
#include "menu/transition_animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_camera.h"

namespace td {
using menu_detail::RefreshFuelDisplay;
using menu_detail::SetActive;

void MenuManager::Awake() {
    _instance = this;
}

void MenuManager::OnDestroy() {
    // Another manager may already have taken the slot. Clearing it only when it still names this
    // one keeps the newer manager reachable.
    if (_instance.Peek() == this) _instance = nullptr;
    // These buttons are not among this scene's pages, so they would stay on screen after the menu
    // is gone.
    ShowSocialButtons(false);
}

void MenuManager::Start() {
    // The desktop never dims the screen on its own, so the never-sleep
    // setting of the phone has nothing to do here.
    _instance = this;

    // Written at each start of the menu, not just the first: levels 1 and 2 and car 1 are open in
    // any save, and level 1 reads 3 stars whatever was stored before.
    PlayerPrefs::SetString(ComposeKey(GameData::level, 1), kUnlocked);
    PlayerPrefs::SetString(ComposeKey(GameData::level, 2), kUnlocked);
    PlayerPrefs::SetInt(ComposeKey(GameData::levelStars, 1), 3);
    PlayerPrefs::SetString(ComposeKey(GameData::car, 1), kUnlocked);
    // Only a missing key is filled, so a tutorial already marked as finished does not come back.
    if (!PlayerPrefs::HasKey(GameData::firstTimeTutorial))
        PlayerPrefs::SetString(GameData::firstTimeTutorial, kTrue);

    // The exchange reads the request and resets it to -1 in one step, so it serves a single
    // opening. The order of the branches is the priority: a requested page, then a pending
    // tutorial, then the return from a finished level, then the intro.
    if (const int page = std::exchange(MenuOpening::requestedPage, -1); page >= 0) {
        OpenAt(page);
    } else if (PlayerPrefs::GetString(GameData::firstTimeTutorial) == kTrue) {
        SetCameras(true);
        IntroMusicFade();
        Debug::Log("showtutorial");
        currentPage_ = kTutorialPage;
        StartShowFirstTimeTutorial();
    } else if (MenuOpening::fromLevelComplete) {
        // Since fromLevelComplete stays set, later menu openings in the same run come here too,
        // unless an earlier branch applies. This path does not call HideAllPages, so it relies on
        // the scene loading with its other pages off.
        DisplayLevelSelection();
        if (AudioManager* audio = audioManager.get()) {
            // The old music is stopped first so that track 1 does not play over it.
            audio->StopAllMusic();
            audio->PlayMusic(1);
        }
    } else {
        ShowIntro();
        IntroMusicFade();
    }

    // A saved number outside the garage (a damaged or foreign save) shows
    // car 1, which every player owns, rather than a slot past the cars.
    const int32_t saved = GameData::GetSelectedCar();
    // The saved number counts from 1, so kCars itself is still valid and gives the last index,
    // kCars - 1.
    if (saved < 0 || saved > kCars) {
        Debug::LogWarning("selectedCar " + std::to_string(saved) +
                          " is not a car of the garage: car 1 is shown");
        vehicleIndx = 0;
    } else {
        // A saved 3 gives index 2. A saved 0 would give -1 and is lifted to 0.
        vehicleIndx = std::max(saved - 1, 0);
    }
    CheckVehicleIndex();
    SetCoinTexts(ReadCoinTotal());

    // The default goes in before the read below, so a first run plays at full volume. A saved 0 is
    // kept, because only a missing key is replaced.
    if (!PlayerPrefs::HasKey(GameData::soundVolume))
        PlayerPrefs::SetFloat(GameData::soundVolume, 1.0f);
    AudioListener::SetVolume(PlayerPrefs::GetFloat(GameData::soundVolume));
}

// ---- pages ----

void MenuManager::OpenAt(int page) {
    // This opens without delay or transition, so the pages are cleared here directly before one is
    // shown.
    HideAllPages();
    switch (page) {
        case kMainMenuPage:
            SetLight(true);
            currentPage_ = kMainMenuPage;
            DisplayMenu();
            break;
        // DisplayLevelSelection records the current page itself, unlike the other two display
        // methods used here.
        case kLevelSelectionPage:
            DisplayLevelSelection();
            break;
        case kGaragePage:
            SetLight(false);
            currentPage_ = kGaragePage;
            DisplayVehicleSelection();
            break;
        // Settings has no case, so a request for it also ends at the intro.
        default:
            Debug::LogWarning("no menu page " + std::to_string(page) + " to open on; the intro");
            ShowIntro();
            break;
    }
}

void MenuManager::ShowMenu() {
    SetLight(true);
    SilenceMenuPlayer();
    if (AudioManager* audio = audioManager.get()) audio->StopAllMusic();
    // Set before the page really changes, so a back press during the transition already acts on
    // the target page.
    currentPage_ = kMainMenuPage;
    // Hiding must run before displaying, or it would switch the new page off again. Both calls
    // carry the same delay, so their order here matters.
    Invoke("HideAllPages", kPageSwitch);
    Invoke("DisplayMenu", kPageSwitch);
    Transition();
    Invoke("OpenAdWithDelay", kMenuAdDelay);
}

// The light is left as it was: coming back from the garage it stays off until ShowMenu turns it
// on.
void MenuManager::ShowLevelSelection() {
    SilenceMenuPlayer();
    currentPage_ = kLevelSelectionPage;
    Invoke("HideAllPages", kPageSwitch);
    Invoke("DisplayLevelSelection", kPageSwitch);
    Transition();
}

// Also the way in from a level button, which has stored the chosen level by then.
void MenuManager::ShowVehicleSelection() {
    SetLight(false);
    currentPage_ = kGaragePage;
    Invoke("HideAllPages", kPageSwitch);
    Invoke("DisplayVehicleSelection", kPageSwitch);
    Transition();
}

void MenuManager::ShowSettings() {
    currentPage_ = kSettingsPage;
    // Settings opens without HideAllPages, so the page beneath stays active and the social buttons
    // must be hidden separately.
    ShowSocialButtons(false);
    Invoke("DisplaySettings", 0.0f);
}

void MenuManager::ShowMenuFromSettings() {
    currentPage_ = kMainMenuPage;
    Invoke("HideAllPages", 0.0f);
    // The 0.01 second gap places the display after the hiding. There is no transition and the
    // music is not stopped on this path.
    Invoke("DisplayMenu", 0.01f);
}

void MenuManager::ShowRefilPopUp() {
    SetActive(refillPopUp, true);
}

void MenuManager::ShowLeaderBoard() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
}

void MenuManager::ShowAchievement() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

void MenuManager::ShowMoreGames() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

void MenuManager::LoadTutorialGame() {
    // The first press wins. The flag keeps a second press from asking for the loading scene again,
    // and it also makes OnBack ignore the back key while the load is under way.
    if (loadingGame_) return;
    loadingGame_ = true;
    Loading::LoadThrough(kGameScene);
}

void MenuManager::OnBack() {
    if (loadingGame_) return;
    // An open pop-up takes the back press before any page does, and each press closes just one,
    // the refill pop-up first.
    if (refillPopUp && refillPopUp->activeSelf()) {
        SetActive(refillPopUp, false);
        return;
    }
    if (purchasePopUp && purchasePopUp->activeSelf()) {
        HidePurchasePopUp();
        return;
    }
    switch (currentPage_) {
        // -1 is the value ShowIntro records, as the intro has no index in allPages.
        case -1:
            ShowMenu();
            break;
        case kSettingsPage:
            ShowMenuFromSettings();
            break;
        case kLevelSelectionPage:
            ShowMenu();
            break;
        case kGaragePage:
            ShowLevelSelection();
            break;
        // The tutorial page has no case of its own, so it ends here along with the main menu.
        default:
            // Nowhere further to go: the exit popup answers it.
            Debug::Log("back key on the main menu");
            if (ExitPopUp* exit = ExitPopUp::instance.get()) exit->BackKeyPressed();
            break;
    }
}

// The intro is held outside allPages and needs its own call. currentPage_ is left alone, because
// by the time this runs it may already name the next page.
void MenuManager::HideAllPages() {
    for (const Ref<GameObject>& page : allPages) SetActive(page, false);
    SetActive(introPage, false);
    ShowSocialButtons(false);
}

// The social follow buttons (on the framework's canvas) belong to the main
// page alone.
void MenuManager::ShowSocialButtons(bool on) {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    if (on)
        ads->ShowSocialBtns();
    else
        ads->HideSocialBtns();
}

// Does not record the page, so callers must set currentPage_ to the main menu themselves.
void MenuManager::DisplayMenu() {
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::Menu, GameData::GetSelectedLevel(), 0);
    ShowPage(kMainMenuPage);
    ShowSocialButtons(true);
    if (KVD_Camera* follow = Object::FindObjectOfType<KVD_Camera>()) {
        follow->ChangeCamera();
        follow->SetWheelView();
    }
    // Counted from this moment: after ShowMenu, track 1 starts two kPageSwitch delays after the
    // call.
    Invoke("PlayMusicWithDelay", kPageSwitch);
    SetCameras(true);
}

void MenuManager::DisplayLevelSelection() {
    SetCameras(false);
    // Recorded here as well as in ShowLevelSelection, because Start and OpenAt call this method
    // directly.
    currentPage_ = kLevelSelectionPage;
    ShowPage(kLevelSelectionPage);
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::LvlSelection, GameData::GetSelectedLevel(), 0);
}

void MenuManager::DisplayVehicleSelection() {
    SetCameras(false);
    ShowPage(kGaragePage);
}

// The cameras are not touched, so the view behind the settings stays as it was.
void MenuManager::DisplaySettings() {
    ShowPage(kSettingsPage);
}

void MenuManager::ShowIntro() {
    SetCameras(true);
    currentPage_ = -1;
    SetActive(introPage, true);
}

// Invoke passes only a method name, so this wrapper supplies the track number.
void MenuManager::PlayMusicWithDelay() {
    if (AudioManager* audio = audioManager.get()) audio->PlayMusic(1);
}

void MenuManager::OpenAdWithDelay() {
    if (AdManager* ads = AdManager::instance.get()) ads->OpenMenuAd();
}

// Receives each step of the intro fade and applies it to the first music track. The value is
// stored even when there is no track to change.
void MenuManager::tweenOnUpdateCallBack(float v) {
    introBgVolume = v;
    AudioManager* audio = audioManager.get();
    if (!audio || audio->musicArray.empty()) return;
    if (GameObject* track = audio->musicArray[0].get())
        if (AudioSource* source = track->GetComponent<AudioSource>()) source->volume = v;
}

Routine MenuManager::ShowFirstTimeTutorial() {
    co_await WaitForSeconds(0.0f);
    ShowPage(kTutorialPage);
    // The page appears first and its content follows half a second later.
    co_await WaitForSeconds(0.5f);
    SetActive(tutorialContent, true);
}

// ---- helpers ----

void MenuManager::SetCameras(bool menuOn) {
    // The two cameras are switched as opposites, so the menu and garage views are not rendered
    // together when both are assigned.
    if (Camera* menu = menuCamera.get()) menu->SetEnabled(menuOn);
    if (Camera* garage = garageCamera.get()) garage->SetEnabled(!menuOn);
}

void MenuManager::SetLight(bool on) {
    SetActive(directionalLight, on);
}

void MenuManager::SilenceMenuPlayer() {
    GameObject* player = menuPlayer.get();
    if (!player) return;
    // Only the sound sources are disabled, so the player object itself stays active.
    for (AudioSource* source : player->GetComponentsInChildren<AudioSource>(true))
        source->SetEnabled(false);
}

void MenuManager::Transition() {
    if (TransitionAnimator* effect = transitionEffect.get())
        effect->SetTrigger(TransitionAnimator::kTransition);
}

void MenuManager::ShowPage(int index) {
    // This only adds a page; hiding the previous one is the caller's job. An index outside the
    // list, such as the intro's -1, does nothing.
    if (index >= 0 && static_cast<size_t>(index) < allPages.size())
        SetActive(allPages[index], true);
}

void MenuManager::SetCoinTexts(int32_t coins) {
    const std::string text = std::to_string(coins);
    // Both pages get the same string in one go, so their totals cannot differ after a change.
    if (Text* garage = carSelTotalCoinsTxt.get()) garage->text = text;
    if (Text* levels = levelSelectionTotalCoins.get()) levels->text = text;
}

void MenuManager::IntroMusicFade() {
    if (AudioManager* audio = audioManager.get()) audio->PlayMusic(0);
    // The tween may outlive this manager. The callback holds a Ref instead of a raw this, so a
    // step that arrives after destruction finds null and does nothing.
    Ref<MenuManager> self(*this);
    Tweens::Value(gameObject(), 0.0f, 1.0f, kIntroFade, [self](float v) {
        if (MenuManager* menu = self.get()) menu->tweenOnUpdateCallBack(v);
    }).SetEase(Ease::Linear);
}

void MenuManager::Refuse(const std::string& why) {
    Debug::Log(why);
    Text* text = refusalTxt.get();
    if (!text) return;
    text->text = why;
    text->gameObject().SetActive(true);
    // Without the cancel, the timer of an earlier refusal would hide this message too soon. Each
    // refusal therefore gets its full time on screen.
    CancelInvoke("HideRefusal");
    Invoke("HideRefusal", kRefusalShown);
}

// The names given to Invoke are looked up among these methods, so renaming one means changing its
// string in both places.
TD_REGISTER_COMPONENT(MenuManager) {
    type.Field("audioManager", &MenuManager::audioManager);
    type.Field("menuPlayer", &MenuManager::menuPlayer);
    type.Field("introPage", &MenuManager::introPage);
    type.Field("transitionEffect", &MenuManager::transitionEffect);
    type.Field("allPages", &MenuManager::allPages);
    type.StaticField("_instance", &MenuManager::_instance);
    // The flag lives in MenuOpening but is exposed under this type as well; both names reach the
    // same variable.
    type.StaticField("fromLevelComplete", &MenuOpening::fromLevelComplete);
    type.Field("menuCamera", &MenuManager::menuCamera);
    type.Field("garageCamera", &MenuManager::garageCamera);
    type.Field("directionalLight", &MenuManager::directionalLight);
    type.Field("introBgVolume", &MenuManager::introBgVolume);
    type.Field("tutorialContent", &MenuManager::tutorialContent);
    type.Field("AllVehicles", &MenuManager::AllVehicles);
    type.Field("refillPopUp", &MenuManager::refillPopUp);
    type.Field("vehicleIndx", &MenuManager::vehicleIndx);
    type.Field("playBtn", &MenuManager::playBtn);
    type.Field("purchaseBtn", &MenuManager::purchaseBtn);
    type.Field("costPatch", &MenuManager::costPatch);
    type.Field("carCosts", &MenuManager::carCosts);
    type.Field("specs", &MenuManager::specs);
    type.Field("carSelTotalCoinsTxt", &MenuManager::carSelTotalCoinsTxt);
    type.Field("levelSelectionTotalCoins", &MenuManager::levelSelectionTotalCoins);
    type.Field("carCostTxt", &MenuManager::carCostTxt);
    type.Field("purchasePopUp", &MenuManager::purchasePopUp);
    type.Field("purchaseParticle", &MenuManager::purchaseParticle);
    type.Field("energyBar", &MenuManager::energyBar);
    type.Field("energyBarLs", &MenuManager::energyBarLs);
    type.Field("canClick", &MenuManager::canClick);
    type.Field("refusalTxt", &MenuManager::refusalTxt);
    type.Property("currentPage", &MenuManager::currentPage);
    type.Method("ShowMenu", &MenuManager::ShowMenu);
    type.Method("ShowLevelSelection", &MenuManager::ShowLevelSelection);
    type.Method("ShowVehicleSelection", &MenuManager::ShowVehicleSelection);
    type.Method("ShowSettings", &MenuManager::ShowSettings);
    type.Method("ShowMenuFromSettings", &MenuManager::ShowMenuFromSettings);
    type.Method("ShowRefilPopUp", &MenuManager::ShowRefilPopUp);
    type.Method("ShowLeaderBoard", &MenuManager::ShowLeaderBoard);
    type.Method("ShowAchievement", &MenuManager::ShowAchievement);
    type.Method("ShowMoreGames", &MenuManager::ShowMoreGames);
    type.Method("LoadTutorialGame", &MenuManager::LoadTutorialGame);
    type.Method("OnNext", &MenuManager::OnNext);
    type.Method("OnPrev", &MenuManager::OnPrev);
    type.Method("BuyCar", &MenuManager::BuyCar);
    type.Method("LoadGame", &MenuManager::LoadGame);
    type.Method("ShowCurrentVehicle", &MenuManager::ShowCurrentVehicle);
    type.Method("ShowPurchasePopUp", &MenuManager::ShowPurchasePopUp);
    type.Method("HidePurchasePopUp", &MenuManager::HidePurchasePopUp);
    type.Method("OnBack", &MenuManager::OnBack);
    type.Method("HideAllPages", &MenuManager::HideAllPages);
    type.Method("DisplayMenu", &MenuManager::DisplayMenu);
    type.Method("DisplayLevelSelection", &MenuManager::DisplayLevelSelection);
    type.Method("DisplayVehicleSelection", &MenuManager::DisplayVehicleSelection);
    type.Method("DisplaySettings", &MenuManager::DisplaySettings);
    type.Method("ShowIntro", &MenuManager::ShowIntro);
    type.Method("PlayMusicWithDelay", &MenuManager::PlayMusicWithDelay);
    type.Method("OpenAdWithDelay", &MenuManager::OpenAdWithDelay);
    type.Method("OnLoadGame", &MenuManager::OnLoadGame);
    type.Method("DisplayLoading", &MenuManager::DisplayLoading);
    type.Method("EnableClick", &MenuManager::EnableClick);
    type.Method("DisableParticle", &MenuManager::DisableParticle);
    type.Method("HideRefusal", &MenuManager::HideRefusal);
    type.Method("tweenOnUpdateCallBack", &MenuManager::tweenOnUpdateCallBack);
    type.Method("CheckVehicleIndex", &MenuManager::CheckVehicleIndex);
    // The public name maps to the starter, so a call by name runs the routine instead of merely
    // creating it.
    type.Method("ShowFirstTimeTutorial", &MenuManager::StartShowFirstTimeTutorial);
}

}  // namespace td
