#pragma once
// A play's cast without a course: the dashboard with its texts and stars, the
// level flow, one level's objectives and the player car, in the engine's
// active scene. The car has no body, so it never simulates: tests feed its
// scoring steps and collisions directly.

#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"

namespace td::test {

// The level flow's steps the objectives and the scoring call, counted.
class LevelFlowProbe : public GameManager {
  public:
    int flagTargetAchieved = 0;
    int tutorialComplete = 0;
    void FlagTargetAchieved() { ++flagTargetAchieved; }
    void ShowTutorialComplete() { ++tutorialComplete; }
};

struct LevelPlay {
    // With `flow` false there is no level flow (as in the menu scene).
    explicit LevelPlay(bool flow = true, bool dashboardToo = true);

    Text& AddText(const char* name, const char* content = "");
    void Run(int frames);
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A drift of `steps` physics steps, edge sensed from step `edgeFrom` on
    // (1-based; 0: never), then the step that banks it.
    void Drift(int steps, int edgeFrom = 0);
    bool StarShown(int slot) const { return dashboard->stars[slot]->activeInHierarchy(); }

    Engine engine;
    Scene& scene;
    KVD_UIDashboardDisplay* dashboard = nullptr;
    LevelFlowProbe* gameManager = nullptr;
    LevelManager* level = nullptr;
    KVD_CarControllerV3* car = nullptr;
    RenderSettings* sky = nullptr;
    GameObject* finish = nullptr;
    GameObject* starGroup = nullptr;  // the stars' parent on the dashboard
};

}  // namespace td::test
