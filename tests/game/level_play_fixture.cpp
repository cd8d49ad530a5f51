/*
 * Assembles the cast in the engine's active scene, wires the references between dashboard, level,
 * car and flow by hand, and runs one frame so that the components have started before a test
 * touches them. Tests then change the public fields and either call the objectives directly or
 * advance time through Run. Drift skips the engine and feeds the car's scoring step by step.
 */
#include "level_play_fixture.h"

#include <string>

#include "platform/engine/reflection.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"

namespace td::test {

// Declares GameManager as the base and puts the two counting methods under their names, so that a
// lookup by name on the probe's type finds them.
TD_REGISTER_COMPONENT(LevelFlowProbe) {
    type.Base<GameManager>();
    type.Method("FlagTargetAchieved", &LevelFlowProbe::FlagTargetAchieved);
    type.Method("ShowTutorialComplete", &LevelFlowProbe::ShowTutorialComplete);
}

LevelPlay::LevelPlay(bool flow, bool dashboardToo) : scene(engine.scenes().activeScene()) {
    sky = &scene.CreateObject("Sky").AddComponent<RenderSettings>();
    // Without a dashboard, dashboard and starGroup stay null, so AddText and StarShown must not be
    // used on such a play.
    if (dashboardToo) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<KVD_DashboardInputs>();
        dashboard = &canvas.AddComponent<KVD_UIDashboardDisplay>();
        dashboard->driftCountTxt = AddText("DriftCount");
        dashboard->edgeDriftCountTxt = AddText("EdgeDriftCount");
        dashboard->totalDriftTxt = AddText("TotalDrift", "Score: 0");
        dashboard->totalEdgeDriftCountTxt = AddText("TotalEdgeDrift");
        dashboard->driftMultiplyTxt = AddText("Combo");
        dashboard->driftTargetTxt = AddText("DriftTarget");
        dashboard->edgeTargetTxt = AddText("EdgeTarget");
        dashboard->hitTargetTxt = AddText("HitTarget", "-");
        dashboard->hitText = AddText("HitCaption", "HITS");
        dashboard->hitTxt = AddText("Hits", "0");
        dashboard->hitObj = scene.CreateObject("HitPanel", &canvas.transform());
        starGroup = &scene.CreateObject("Stars", &canvas.transform());
        // Each star is switched off itself while its group stays on; StarShown needs both to be
        // active.
        for (int slot = 0; slot < 3; ++slot) {
            GameObject& star =
                scene.CreateObject("Star" + std::to_string(slot + 1), &starGroup->transform());
            star.SetActive(false);
            dashboard->stars[slot] = star;
        }
    }

    GameObject& levelObject = scene.CreateObject("Level1");
    level = &levelObject.AddComponent<LevelManager>();
    finish = &scene.CreateObject("Finish", &levelObject.transform());
    level->finishPoint = finish;

    // The catalogue outlives a single LevelPlay, so car 1 is added just once however many plays a
    // test builds. It has to be there before the controller is added below.
    if (!CarCatalog::Find(1)) CarCatalog::Add(CarDescription{});  // what a car wakes up with
    GameObject& player = scene.CreateObject("PlayerCar");
    car = &player.AddComponent<KVD_CarControllerV3>();

    if (flow) {
        gameManager = &scene.CreateObject("GameManager").AddComponent<LevelFlowProbe>();
        gameManager->levelManager = level;
        gameManager->currentPlayer = player;
        gameManager->skyBoxes = {"Airport", "Desert", "City"};
    }
    Run(1);  // everything started: the dashboard is the scene's
}

Text& LevelPlay::AddText(const char* name, const char* content) {
    GameObject& canvas = dashboard->gameObject();
    Text& text = scene.CreateObject(name, &canvas.transform()).AddComponent<Text>();
    text.text = content;
    return text;
}

void LevelPlay::Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
}

void LevelPlay::Drift(int steps, int edgeFrom) {
    // Drift(5, 3) scores steps 1 and 2 as plain drift, sets isEdgeDrift before step 3 and keeps it
    // through step 5; the closing false step then banks the lot. The flag is not cleared here, and
    // an edgeFrom beyond steps does not set it.
    for (int step = 1; step <= steps; ++step) {
        if (edgeFrom > 0 && step == edgeFrom) car->isEdgeDrift = true;
        car->ScoreDriftStep(true);
    }
    car->ScoreDriftStep(false);
}

}  // namespace td::test
