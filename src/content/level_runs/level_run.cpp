#include "content/level_runs/level_run.h"

#include <cmath>
#include <string>

#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/timer.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td::levels {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// After the time limit: the opening, the time-out popup and the result page.
constexpr float kOpeningAndEnd = 20.0f;

bool Shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The first-play tutorial and the level 2 and 4 hints stop the game at each
// panel: its button moves it on, or (on the tutorial's press-gas and
// steer-right panels) a press of that control. The tutorial's completion
// panel is left open: it ends level 1's play.
void PassPanel(Engine& engine) {
    if (Time::timeScale() != 0.0f) return;
    const KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    if (!dashboard || Shown(dashboard->tutorialCompleteObj)) return;
    for (const char* panel : {"HitTargetTutorial", "CollectTargetTutorial", "FirstTimeTutorial",
                              "ShowDriftScore", "EdgeDriftTutorial", "EdgeDriftHint"}) {
        GameObject* button =
            engine.scenes().Find(std::string("/DashboardCanvas/") + panel + "/Body/ContinueBtn");
        if (button && button->activeInHierarchy()) {
            if (auto* b = button->GetComponent<Button>()) b->onClick.Invoke();
            return;
        }
    }
    for (const ButtonType type : {ButtonType::gas, ButtonType::rightBtn})
        for (KVD_UIController* control : Object::FindObjectsOfType<KVD_UIController>()) {
            if (control->_buttonType != type) continue;
            control->PressDown();
            control->PressUp();
            if (Time::timeScale() != 0.0f) return;
        }
}

}  // namespace

LevelRunResult RunLevel(int level, const std::function<void()>& eachFrame) {
    LevelRunResult r;
    r.level = level;
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("selectedLevel", level);
    PlayerPrefs::SetInt("selectedCar", 1);
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    PlayerPrefs::SetInt("NoOfEnergies", 5);
    Time::SetTimeScale(1.0f);
    Engine engine;
    engine.scenes().LoadScene(kGameScene);
    // The load lands at the end of the first frame; everything starts in the second.
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    for (Autopilot* pilot : Object::FindObjectsOfType<Autopilot>()) pilot->TurnOn();

    const LevelManager* objectives = LevelManager::_instance.get();
    GameManager* flow = GameManager::_instance.get();
    if (!objectives || !flow) return r;
    r.timeLimit = objectives->totalMinutes * 60 + objectives->totalSeconds;
    r.driftTarget = objectives->driftTarget;
    r.edgeDriftTarget = objectives->edgeDriftTarget;
    r.hitTarget = objectives->hitTarget;
    r.collectTarget = objectives->collectTarget;
    for (const Ref<GameObject>* theme :
         {&flow->airPortTheme1, &flow->airPortTheme2, &flow->desertTheme1, &flow->desertTheme2})
        if (Shown(*theme)) r.theme = (*theme)->name;

    const double startTime = Time::time();
    bool ended = false;
    double endedAt = 0.0;
    const KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    const double startReal = Time::unscaledTime();
    // Real time bounds the play too: a panel left open stops game time.
    while (Time::time() - startTime < r.timeLimit + kOpeningAndEnd &&
           Time::unscaledTime() - startReal < 2.0 * (r.timeLimit + kOpeningAndEnd)) {
        engine.RunFrame(kFrame);
        if (eachFrame) eachFrame();
        PassPanel(engine);
        if (!ended && (GameManager::isLevelComplete || GameManager::isLevelFailed ||
                       (dashboard && Shown(dashboard->tutorialCompleteObj)))) {
            ended = true;
            endedAt = Time::unscaledTime();
            r.completed = !GameManager::isLevelFailed;
            r.failed = GameManager::isLevelFailed;
            if (const Timer* timer = Timer::_Instance.get())
                r.timeLeft = static_cast<int>(std::lround(timer->Minutes * 60.0f + timer->Seconds));
            r.hits = flow->hitCount;
            r.flags = flow->flagCollectedCount;
        }
        // The result page's stars and totals settle within 3 s of the end;
        // the tutorial's completion panel stops the game for good.
        if (ended && (Time::unscaledTime() - endedAt > 3.0 || Time::timeScale() == 0.0f)) break;
    }
    r.simulatedSeconds = static_cast<float>(Time::time() - startTime);
    if (const GameObject* car = flow->currentPlayer.get())
        if (const auto* score = car->GetComponent<KVD_CarControllerV3>()) {
            r.drift = static_cast<int>(score->totalDrift);
            r.edgeDrift = static_cast<int>(score->totalEdgeDrift);
        }
    r.stars = flow->starsCollected;
    if (!ended) {
        r.failed = GameManager::isLevelFailed;
        r.hits = flow->hitCount;
        r.flags = flow->flagCollectedCount;
    }
    return r;
}

}  // namespace td::levels
