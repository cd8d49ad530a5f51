/*
 * While the saved flag reads "true", a press on a driving control resumes time and is passed to
 * GameManager if it completes the tutorial step being shown.
 */
#include "game/tutorial_press_hook.h"

#include "game/data/game_data.h"
#include "game/game_manager.h"
#include "game/kvd_ui_dashboard_display.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"

namespace td {

void TutorialPressHook::OnDrivingControlPressed(KVD_UIController& control) {
    if (PlayerPrefs::GetString(GameData::firstTimeTutorial) != kTrue) return;
    // Time resumes before the manager is looked up, so a missing GameManager cannot leave the game
    // paused.
    Time::SetTimeScale(1.0f);
    GameManager* flow = GameManager::_instance.get();
    if (!flow) return;
    if (control._buttonType == ButtonType::gas) {
        flow->StartVehicleForTutorial();
    } else if (control._buttonType == ButtonType::rightBtn) {
        KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
        const GameObject* help = dashboard ? dashboard->rightHelp.get() : nullptr;
        // The panel must be visible and the count at 1.
        if (help && help->activeInHierarchy() && flow->tutorialCount == 1)
            flow->HideRightTutorial();
    }
}

TD_REGISTER_COMPONENT(TutorialPressHook) {}

}  // namespace td
