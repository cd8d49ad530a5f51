/*
 * Draws the car's gauges and lamps, holds the display mode, and answers the buttons of the pause
 * page and the tutorial panels. Awake finds the inputs and only then publishes `_instance`; from
 * there Update enforces the display mode and LateUpdate copies the inputs to labels and lamps. The
 * pause handlers share the time scale, the listener volume and two flags: `paused_` tells whether
 * sound was silenced here, and `leaving_` shuts the handlers once a scene load has been accepted.
 * Tutorial buttons pass through LevelFlow to the GameManager. References to interface objects are
 * tested before use, so a scene may leave them unassigned.
 */
#include "game/kvd_ui_dashboard_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/ad_manager.h"
#include "game/dashboard_gauges.h"
#include "game/data/game_data.h"
#include "game/game_manager.h"
#include "game/level_exit.h"
#include "menu/loading/scene_list.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_settings.h"

namespace td {

// Null until a dashboard with inputs wakes, so readers have to test it.
Ref<KVD_UIDashboardDisplay> KVD_UIDashboardDisplay::_instance;

namespace {

// Changes the object only when it is not already as wanted.
void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get(); g && g->activeSelf() != on) g->SetActive(on);
}

void Paint(const Ref<Image>& lamp, const Color& color) {
    if (Image* image = lamp.get()) image->color = color;
}

void ShowLabel(Text& label, bool on) {
    if (label.gameObject().activeSelf() != on) label.gameObject().SetActive(on);
}

// Comparing first means a label whose text is unchanged is not assigned again, which matters
// because LateUpdate calls this every frame. An unassigned label is skipped.
void Write(const Ref<Text>& label, std::string_view text) {
    if (Text* t = label.get(); t && t->text != text) t->text.assign(text);
}

}  // namespace

float KVD_UIDashboardDisplay::SavedVolume() {
    // A game scene opened before the menu ever saved a volume plays at full
    // volume, as the menu's first start would have saved it.
    const float saved = PlayerPrefs::GetFloat(GameData::soundVolume, 1.0f);
    // A saved 1.5 becomes 1 and a saved -0.2 becomes 0. The stored preference is not corrected, so
    // the warning comes back at each call that reads such a value.
    const float volume = std::clamp(saved, 0.0f, 1.0f);
    // An exact comparison is enough, since clamp returns a value already in range unchanged.
    if (volume != saved)
        Debug::LogWarning("soundVolume " + std::to_string(saved) + " is outside 0..1: using " +
                          std::to_string(volume));
    return volume;
}

void KVD_UIDashboardDisplay::Awake() {
    inputs = GetComponent<KVD_DashboardInputs>();
    if (!inputs) {
        Debug::LogError("KVD_UIDashboardDisplay on \"" + gameObject().name +
                        "\" has no KVD_DashboardInputs beside it: the dashboard is off");
        SetEnabled(false);
        return;
    }
    // Set last, so `_instance` is never given a dashboard that lacks its inputs. If a second
    // dashboard wakes while one is set, the newer one takes over.
    _instance = this;
}

// Puts the display into its opening state: drift texts blank, controls and gauges hidden. The Full
// mode does not show the last two again, so they stay hidden until something outside this class
// turns them on.
void KVD_UIDashboardDisplay::Start() {
    Write(driftCountTxt, "");
    Write(edgeDriftCountTxt, "");
    Write(driftMultiplyTxt, "");
    Write(totalDriftTxt, "Score: 0");
    Show(controllerButtons, false);
    Show(gauges, false);
}

void KVD_UIDashboardDisplay::OnDestroy() {
    // This dashboard reads as destroyed by now (Peek is null, not this):
    // forget it quietly, unless a newer one has taken over, so that the next
    // scene's first reader gets no stale-reference warning.
    if (!_instance.Peek()) _instance.Reset();
}

// The mode is applied again every frame, so a change made from outside to an object the current
// mode governs lasts until the next Update.
void KVD_UIDashboardDisplay::Update() {
    switch (displayType) {
        // Full leaves controllerButtons and gauges alone, because the level flow shows and hides
        // them. After a switch back from another mode they therefore stay hidden until they are
        // shown from outside.
        case DisplayType::Full:
            Show(topButtons, true);
            Show(customizationMenu, false);
            break;
        case DisplayType::Customization:
            Show(topButtons, false);
            Show(controllerButtons, false);
            Show(gauges, false);
            Show(customizationMenu, true);
            break;
        case DisplayType::TopButtonsOnly:
            // Missing objects are reported once, not every frame, and the mode is still applied to
            // those that are present.
            if (!topButtons || !controllerButtons || !gauges || !customizationMenu) {
                if (!warnedTopButtonsOnly_)
                    Debug::LogError(
                        "KVD_UIDashboardDisplay: TopButtonsOnly needs topButtons, "
                        "controllerButtons, gauges and customizationMenu");
                warnedTopButtonsOnly_ = true;
            }
            Show(topButtons, true);
            Show(controllerButtons, false);
            Show(gauges, false);
            Show(customizationMenu, false);
            break;
        case DisplayType::Off:
            Show(topButtons, false);
            Show(controllerButtons, false);
            Show(gauges, false);
            Show(customizationMenu, false);
            break;
    }
}

void KVD_UIDashboardDisplay::LateUpdate() {
    const KVD_DashboardInputs* in = inputs.get();
    // Without a vehicle nothing is redrawn: labels and lamps keep what they last showed.
    if (!in || !in->hasVehicle) return;

    // The three gauge labels share the one buffer `gaugeText_`, so each value has to be written to
    // its label before the next is formatted.
    if (RPMLabel) {
        FormatNumber(in->RPM, gaugeText_);
        Write(RPMLabel, gaugeText_.view());
    }
    if (KMHLabel) {
        // The unit is read from the settings every frame, so a changed unit shows at the next
        // redraw.
        FormatSpeed(in->KMH, KVD_Settings::Instance().speedUnit, gaugeText_);
        Write(KMHLabel, gaugeText_.view());
    }
    if (GearLabel) {
        FormatGear(in->Gear, in->direction, in->NGear, in->changingGear, gaugeText_);
        Write(GearLabel, gaugeText_.view());
    }
    if (Text* label = recordingLabel.get()) {
        switch (in->recordMode) {
            case KVD_DashboardInputs::RecordMode::Record:
                ShowLabel(*label, true);
                Write(recordingLabel, "Recording");
                label->color = kRed;
                break;
            case KVD_DashboardInputs::RecordMode::Play:
                ShowLabel(*label, true);
                Write(recordingLabel, "Playing");
                label->color = kGreen;
                break;
            // Hiding is enough to take the label off the screen; its text is emptied too, and its
            // colour stays as the last mode left it until Record or Play sets it again.
            case KVD_DashboardInputs::RecordMode::Neutral:
                ShowLabel(*label, false);
                Write(recordingLabel, "");
                break;
        }
    }

    Paint(ABS, in->ABS ? kYellow : kWhite);
    Paint(ESP, in->ESP ? kYellow : kWhite);
    Paint(Park, in->Park ? kRed : kWhite);
    Paint(Headlights, in->Headlights ? kGreen : kWhite);

    // These lamps rest at dark red instead of white. The limits differ at the edge: heat of
    // exactly 100 lights its lamp, while fuel of exactly 10 does not. With a maximum of 7000 the
    // engine speed lamp lights from 6500 upwards.
    Paint(heatIndicator, in->engineHeat >= kHeatWarning ? kRed : kDarkRed);
    Paint(fuelIndicator, in->fuelTank < kFuelWarning ? kRed : kDarkRed);
    Paint(rpmIndicator, in->RPM >= in->maxEngineRPM - kRpmWarningMargin ? kRed : kDarkRed);

    // The pair is painted together or not at all. All lights both sides, and a state that is none
    // of Left, Right and All dims both.
    if (leftIndicator && rightIndicator) {
        const IndicatorState s = in->indicators;
        const bool left = s == IndicatorState::Left || s == IndicatorState::All;
        const bool right = s == IndicatorState::Right || s == IndicatorState::All;
        Paint(leftIndicator, left ? kIndicatorBright : kIndicatorDim);
        Paint(rightIndicator, right ? kIndicatorBright : kIndicatorDim);
    }
}

// ---- pause page --------------------------------------------------------------
//
// Once Home or RestartGame has asked for a scene load, the pause page's
// buttons do nothing more: a pause pressed in the frame that leaves would
// otherwise carry time scale 0 and silence into the next scene.

void KVD_UIDashboardDisplay::PauseGame() {
    // Pausing twice is harmless, since each step sets a fixed value and nothing is remembered from
    // before the pause.
    if (leaving_) return;
    AudioListener::SetVolume(0.0f);
    Show(pausePage, true);
    Time::SetTimeScale(0.0f);
    paused_ = true;
}

void KVD_UIDashboardDisplay::ResumeGame() {
    if (leaving_) return;
    // The volume comes from the saved preference and not from a copy taken by PauseGame, so a
    // setting saved during the pause takes effect here.
    AudioListener::SetVolume(SavedVolume());
    Time::SetTimeScale(1.0f);
    Show(pausePage, false);
    paused_ = false;
}

void KVD_UIDashboardDisplay::ResetCar() {
    // A paused game ignores the reset button. Otherwise the car is reached through the level
    // flow's current player, and if the flow, the player or its car component is missing nothing
    // happens.
    if (leaving_ || paused_) return;
    const GameManager* flow = GameManager::_instance.get();
    GameObject* player = flow ? flow->currentPlayer.get() : nullptr;
    if (auto* car = player ? player->GetComponent<KVD_CarController>() : nullptr) car->ResetCar();
}

// Leaves for the menu, or for the scene MenuOrStandIn names in its place; if that name is empty or
// its scene is absent, it falls back to RestartGame. `leaving_` must still be false at that call,
// because RestartGame returns at once when it is set.
void KVD_UIDashboardDisplay::Home() {
    if (leaving_) return;
    const std::string menu = MenuOrStandIn();
    if (menu.empty() || !SceneManager::HasScene(menu)) {
        // Nowhere else to go: the level starts again, as a restart would.
        Debug::LogWarning("Home: there is no \"Menu\" scene in this build; the level starts again");
        RestartGame();
        // RestartGame sets `leaving_` only when the reload was accepted, so the flag serves as its
        // result here: a refused reload leaves the tutorial preference untouched.
        if (leaving_) PlayerPrefs::SetString(GameData::firstTimeTutorial, kFalse);
        return;
    }
    // The time scale is global and outlives the scene, so a pause's 0 has to be undone before the
    // next scene loads.
    Time::SetTimeScale(1.0f);
    // The listener volume stays: the menu sets it from the saved volume. Its
    // stand-in does not, and would keep a pause's silence.
    if (paused_ && menu != kMenuScene) AudioListener::SetVolume(SavedVolume());
    LoadThroughLoading(menu);
    PlayerPrefs::SetString(GameData::firstTimeTutorial, kFalse);
    // From here on the pause, resume, reset, home and restart handlers return at once. Nothing in
    // this class clears the flag, so it holds for the rest of this dashboard's life.
    leaving_ = true;
}

// When the reload is refused, the return comes before the flag, time scale and volume are touched,
// so a paused game stays paused and its page keeps working.
void KVD_UIDashboardDisplay::RestartGame() {
    if (leaving_) return;
    if (!ReloadActiveScene()) return;  // logged; the level goes on as it was
    leaving_ = true;
    // The reloaded level's opening runs on game-time timers and nothing there
    // sets the time scale, so it must start at 1; and a pause's silence must
    // not outlast the pause page.
    if (Time::timeScale() != 1.0f) Time::SetTimeScale(1.0f);
    if (paused_) AudioListener::SetVolume(SavedVolume());
}

// Only sets time running again; the popup object itself is not hidden here.
void KVD_UIDashboardDisplay::ClosePopUp() {
    Time::SetTimeScale(1.0f);
}

void KVD_UIDashboardDisplay::ShowMoreGames() {
    if (AdManager* ads = AdManager::instance.get())
        ads->ShowMoreGames();
    else
        Debug::LogWarning("ShowMoreGames: no AdManager in this run");
}

// ---- tutorial panels -----------------------------------------------------------
//
// Each continue button hands over to the level flow of the scene; a panel
// pressed in a scene without one is logged and changes nothing.

GameManager* KVD_UIDashboardDisplay::LevelFlow(const char* handler) {
    // The handler name serves only the log message. A null result tells the caller to do nothing.
    GameManager* flow = GameManager::_instance.get();
    if (!flow) Debug::LogWarning(std::string(handler) + ": no level flow in this scene");
    return flow;
}

void KVD_UIDashboardDisplay::ContinueTutorial() {
    if (GameManager* flow = LevelFlow("ContinueTutorial")) flow->StartTutorial();
}
void KVD_UIDashboardDisplay::ContinueEdgeTutorial() {
    if (GameManager* flow = LevelFlow("ContinueEdgeTutorial")) flow->HideEdgeTutorialObj();
}
void KVD_UIDashboardDisplay::ContinueAfterScoreDisplay() {
    if (GameManager* flow = LevelFlow("ContinueAfterScoreDisplay")) flow->HideDriftScoreDisplay();
}
void KVD_UIDashboardDisplay::ContinueAfterEdgeDrift() {
    if (GameManager* flow = LevelFlow("ContinueAfterEdgeDrift")) flow->ContinueAfterEdgeDrift();
}
void KVD_UIDashboardDisplay::HideTutorialComplete() {
    if (GameManager* flow = LevelFlow("HideTutorialComplete")) flow->HideTutorialComplete();
}

// The strings are the names under which members are reached by reflection, so renaming a member in
// C++ does not rename it there. The private flags `leaving_` and `warnedTopButtonsOnly_` are left
// out.
TD_REGISTER_COMPONENT(KVD_UIDashboardDisplay) {
    using D = KVD_UIDashboardDisplay;
    type.StaticField("_instance", &D::_instance);
    type.Field("inputs", &D::inputs);
    type.Field("displayType", &D::displayType);
    type.Field("cutSceneObjects", &D::cutSceneObjects);
    type.Field("firstTimeTutorialObj", &D::firstTimeTutorialObj);
    type.Field("edgeDriftTutorial", &D::edgeDriftTutorial);
    type.Field("tutorialCompleteObj", &D::tutorialCompleteObj);
    type.Field("topButtons", &D::topButtons);
    type.Field("controllerButtons", &D::controllerButtons);
    type.Field("controlButtonhelp", &D::controlButtonhelp);
    type.Field("gauges", &D::gauges);
    type.Field("customizationMenu", &D::customizationMenu);
    type.Field("RPMLabel", &D::RPMLabel);
    type.Field("KMHLabel", &D::KMHLabel);
    type.Field("GearLabel", &D::GearLabel);
    type.Field("recordingLabel", &D::recordingLabel);
    type.Field("driftCountTxt", &D::driftCountTxt);
    type.Field("edgeDriftCountTxt", &D::edgeDriftCountTxt);
    type.Field("totalDriftTxt", &D::totalDriftTxt);
    type.Field("totalEdgeDriftCountTxt", &D::totalEdgeDriftCountTxt);
    type.Field("driftMultiplyTxt", &D::driftMultiplyTxt);
    type.Field("ABS", &D::ABS);
    type.Field("ESP", &D::ESP);
    type.Field("Park", &D::Park);
    type.Field("Headlights", &D::Headlights);
    type.Field("leftIndicator", &D::leftIndicator);
    type.Field("rightIndicator", &D::rightIndicator);
    type.Field("heatIndicator", &D::heatIndicator);
    type.Field("fuelIndicator", &D::fuelIndicator);
    type.Field("rpmIndicator", &D::rpmIndicator);
    type.Field("raceHelp", &D::raceHelp);
    type.Field("rightHelp", &D::rightHelp);
    type.Field("showDriftScore", &D::showDriftScore);
    type.Field("edgeDriftObj", &D::edgeDriftObj);
    type.Field("hitTargetTutorialObj", &D::hitTargetTutorialObj);
    type.Field("collectTargetTutorialObj", &D::collectTargetTutorialObj);
    type.Field("pausePage", &D::pausePage);
    type.Field("resultPage", &D::resultPage);
    type.Field("timeOutPopUp", &D::timeOutPopUp);
    type.Field("driftTargetTxt", &D::driftTargetTxt);
    type.Field("edgeTargetTxt", &D::edgeTargetTxt);
    type.Field("hitTargetTxt", &D::hitTargetTxt);
    type.Field("hitText", &D::hitText);
    type.Field("hitIcon", &D::hitIcon);
    type.Field("stars", &D::stars);
    type.Field("hitObj", &D::hitObj);
    type.Field("hitTxt", &D::hitTxt);
    // Registered through its getter alone, with no setter given; the state itself is changed by
    // PauseGame and ResumeGame.
    type.Property("paused", &D::paused);
    type.Method("PauseGame", &D::PauseGame);
    type.Method("ResetCar", &D::ResetCar);
    type.Method("ResumeGame", &D::ResumeGame);
    type.Method("Home", &D::Home);
    type.Method("RestartGame", &D::RestartGame);
    type.Method("ClosePopUp", &D::ClosePopUp);
    type.Method("ShowMoreGames", &D::ShowMoreGames);
    type.Method("SetDisplayType", &D::SetDisplayType);
    type.Method("ContinueTutorial", &D::ContinueTutorial);
    type.Method("ContinueEdgeTutorial", &D::ContinueEdgeTutorial);
    type.Method("ContinueAfterScoreDisplay", &D::ContinueAfterScoreDisplay);
    type.Method("ContinueAfterEdgeDrift", &D::ContinueAfterEdgeDrift);
    type.Method("HideTutorialComplete", &D::HideTutorialComplete);
}

}  // namespace td
