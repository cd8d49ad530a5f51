#include "game/kvd_ui_dashboard_display.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/data/game_data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"

namespace td {
namespace {

class DashboardLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    Scene& scene() { return engine->scenes().activeScene(); }
    std::unique_ptr<Engine> engine;
};

TEST_F(DashboardLifecycle, WithoutDashboardInputsItSwitchesItselfOff) {
    GameObject& canvas = scene().CreateObject("Canvas");
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    Frames(1);
    EXPECT_FALSE(dashboard.enabled());
    EXPECT_FALSE(KVD_UIDashboardDisplay::_instance);
    EXPECT_TRUE(Debug::Contains("has no KVD_DashboardInputs"));
}

TEST_F(DashboardLifecycle, FirstRunEmptiesTheScoreTextsAndHidesControlsAndGauges) {
    GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<KVD_DashboardInputs>();
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    auto& drift = scene().CreateObject("Drift", &canvas.transform()).AddComponent<Text>();
    auto& total = scene().CreateObject("Total", &canvas.transform()).AddComponent<Text>();
    GameObject& gauges = scene().CreateObject("Gauges", &canvas.transform());
    GameObject& controls = scene().CreateObject("Controls", &canvas.transform());
    drift.text = "stale";
    dashboard.driftCountTxt = drift;
    dashboard.totalDriftTxt = total;
    dashboard.gauges = gauges;
    dashboard.controllerButtons = controls;
    Frames(1);
    EXPECT_EQ(KVD_UIDashboardDisplay::_instance.get(), &dashboard);
    EXPECT_EQ(drift.text, "");
    EXPECT_EQ(total.text, "Score: 0");
    EXPECT_FALSE(gauges.activeSelf());
    EXPECT_FALSE(controls.activeSelf());
    Object::Destroy(canvas);
    Frames(1);
    Debug::Clear();
    EXPECT_FALSE(KVD_UIDashboardDisplay::_instance);
    EXPECT_FALSE(Debug::Contains("after its target was destroyed")) << "forgotten quietly";
}

TEST_F(DashboardLifecycle, ResumeTakesTheSavedVolume) {
    GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<KVD_DashboardInputs>();
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    Frames(1);
    PlayerPrefs::SetFloat(GameData::soundVolume, 0.4f);
    dashboard.PauseGame();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    dashboard.ResumeGame();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace td
