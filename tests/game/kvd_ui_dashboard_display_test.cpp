/*
 * Runs a real engine frame by frame and checks what the dashboard component leaves in its texts,
 * lamp colours, object groups and log. The lifecycle tests start from a bare engine and build a
 * small canvas, while the gauge tests take a finished dashboard scene and put a readings component
 * beside its inputs. A gauge case then changes the wanted readings, runs a frame and looks at the
 * result, because nothing reaches the labels until a frame has run. The log, the preferences, the
 * time scale and the settings are reached through static calls, so tests set or clear what they
 * depend on.
 */
#include "game/kvd_ui_dashboard_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dashboard_fixture.h"
#include "framework/framework_objects.h"
#include "game/data/game_data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_settings.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {

// Stands in for the car in the dashboard inputs: after the inputs have read
// the car in Update, it writes the readings a case needs, before the
// dashboard's gauge pass after the frame.
struct Readings {
    // The defaults describe a quiet car: no lamp reading is set, and heat 20, fuel 40 and 0 rpm
    // are all on the dark side of the limits tested below. A case therefore only sets what it is
    // about.
    float RPM = 0.0f, KMH = 0.0f;
    // Gear counts from zero, so 0 is shown as "1". A direction of -1 is shown as "R" whatever the
    // gear number.
    int Gear = 0, direction = 1;
    bool NGear = false, changingGear = false, ABS = false, ESP = false, Park = false,
         Headlights = false;
    IndicatorState indicators = IndicatorState::Off;
    float engineHeat = 20.0f, fuelTank = 40.0f, maxEngineRPM = 7000.0f;
    KVD_DashboardInputs::RecordMode recordMode = KVD_DashboardInputs::RecordMode::Neutral;
    // True by default, since the gauge pass leaves labels and lamps untouched without a vehicle.
    bool hasVehicle = true;
};

// Copies every reading on every frame, so a change to `wanted` shows after the next Frames(1) and
// stays until it is changed again. It has to sit on the same object as the KVD_DashboardInputs,
// which it looks up there and uses without a null check.
class DashboardTestReadings : public Component {
  public:
    Readings wanted;
    // While false the inputs keep what they read from the car, which the test with the real car
    // relies on.
    bool active = false;
    void Update() override {
        if (!active) return;
        KVD_DashboardInputs* in = GetComponent<KVD_DashboardInputs>();
        in->RPM = wanted.RPM;
        in->KMH = wanted.KMH;
        in->Gear = wanted.Gear;
        in->direction = wanted.direction;
        in->NGear = wanted.NGear;
        in->changingGear = wanted.changingGear;
        in->ABS = wanted.ABS;
        in->ESP = wanted.ESP;
        in->Park = wanted.Park;
        in->Headlights = wanted.Headlights;
        in->indicators = wanted.indicators;
        in->engineHeat = wanted.engineHeat;
        in->fuelTank = wanted.fuelTank;
        in->maxEngineRPM = wanted.maxEngineRPM;
        in->recordMode = wanted.recordMode;
        in->hasVehicle = wanted.hasVehicle;
    }
};
TD_REGISTER_COMPONENT(DashboardTestReadings) {}

namespace {

class DashboardLifecycle : public ::testing::Test {
  protected:
    // Clears the log before the engine exists, so that Debug::Contains finds only lines of the
    // current test, including those from engine start.
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
    }
    // A fixed step keeps runs repeatable: 60 frames are one second of frame time, 120 are two.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    Scene& scene() { return engine->scenes().activeScene(); }
    std::unique_ptr<Engine> engine;
};

// The missing inputs are noticed during the first frame, not in AddComponent, hence the Frames(1)
// before looking. Besides disabling itself the dashboard must not remain as the shared _instance,
// where other code would find it.
TEST_F(DashboardLifecycle, WithoutDashboardInputsItSwitchesItselfOff) {
    GameObject& canvas = scene().CreateObject("Canvas");
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    Frames(1);
    EXPECT_FALSE(dashboard.enabled());
    EXPECT_FALSE(KVD_UIDashboardDisplay::_instance);
    EXPECT_TRUE(Debug::Contains("has no KVD_DashboardInputs"));
}

// All references are assigned before the first frame, because that is when the dashboard prepares
// the objects they point to.
TEST_F(DashboardLifecycle, FirstRunEmptiesTheScoreTextsAndHidesControlsAndGauges) {
    GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<KVD_DashboardInputs>();
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    auto& drift = scene().CreateObject("Drift", &canvas.transform()).AddComponent<Text>();
    auto& total = scene().CreateObject("Total", &canvas.transform()).AddComponent<Text>();
    GameObject& gauges = scene().CreateObject("Gauges", &canvas.transform());
    GameObject& controls = scene().CreateObject("Controls", &canvas.transform());
    // A leftover text makes the check meaningful: a new label might be empty anyway.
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
    // The frame after Destroy lets the removal finish. The log is cleared only then, so a message
    // about a destroyed target could come from nothing but reading _instance on the next line. It
    // must be reset to empty, not left pointing at the dead component.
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
    // Saved after the first frame, so a volume remembered at startup would fail the test: resuming
    // has to use the value stored now.
    PlayerPrefs::SetFloat(GameData::soundVolume, 0.4f);
    dashboard.PauseGame();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    dashboard.ResumeGame();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Adds the readings component to the dashboard's own object, after the base SetUp has built the
// scene. The raw pointer is good only as long as that object lives, so a test that reloads the
// scene could not go on using it.
class DashboardGaugePass : public testing::DashboardTest {
  protected:
    void SetUp() override {
        DashboardTest::SetUp();
        readings = &dashboard().gameObject().AddComponent<DashboardTestReadings>();
        readings->active = true;
    }
    std::string Label(const Ref<Text>& label) { return label->text; }
    DashboardTestReadings* readings = nullptr;
};

TEST_F(DashboardGaugePass, FollowsTheRealCarOnceItDrives) {
    KVD_UIDashboardDisplay& d = dashboard();
    // Hands the inputs back to the car; otherwise the default readings would overwrite its speed
    // with 0 each frame.
    readings->active = false;
    dashboard().controllerButtons->SetActive(true);  // as the level flow does
    // The pedal is pressed once and not released, so the car accelerates through all 120 frames.
    Find("/DashboardCanvas/ControllerButtons/GasBtn").GetComponent<KVD_UIController>()->PressDown();
    Frames(120);
    const KVD_DashboardInputs& in = *d.inputs;
    ASSERT_TRUE(in.hasVehicle);
    // Guards against a test that passes on a car standing still, where the labels would hardly
    // prove anything.
    ASSERT_GT(in.KMH, 5.0f);
    GaugeText speed;
    FormatSpeed(in.KMH, SpeedUnit::KMH, speed);
    EXPECT_EQ(Label(d.KMHLabel), speed.view());
    EXPECT_EQ(Label(d.RPMLabel), std::to_string(RoundHalfToEven(in.RPM)));
    // The expected texts are built from the inputs as the last frame left them. "N" during a gear
    // change wins over the number, and otherwise Gear 2 reads "3".
    EXPECT_EQ(Label(d.GearLabel), in.changingGear ? "N" : std::to_string(in.Gear + 1));
}

TEST_F(DashboardGaugePass, WritesTheReadingsInThePackagesUnit) {
    struct Case {
        float kmh, rpm;
        int gear, direction;
        bool neutral, changing;
        SpeedUnit unit;
        const char *speed, *rpmText, *gearText;
    } cases[] = {
        {99.6f, 3000.5f, 0, 1, false, false, SpeedUnit::KMH, "100\nKMH", "3000", "1"},
        {100.0f, 3001.5f, 0, -1, false, false, SpeedUnit::MPH, "62\nMPH", "3002", "R"},
        {42.5f, 999.4f, 3, 1, false, true, SpeedUnit::KMH, "42\nKMH", "999", "N"},
        {0.0f, 800.0f, 2, 1, true, false, SpeedUnit::MPH, "0\nMPH", "800", "N"},
    };
    KVD_UIDashboardDisplay& d = dashboard();
    for (const Case& c : cases) {
        readings->wanted.KMH = c.kmh;
        readings->wanted.RPM = c.rpm;
        readings->wanted.Gear = c.gear;
        readings->wanted.direction = c.direction;
        readings->wanted.NGear = c.neutral;
        readings->wanted.changingGear = c.changing;
        // The unit lives in the shared settings instance, so each row writes its own and does not
        // inherit the one before.
        KVD_Settings::Instance().speedUnit = c.unit;
        Frames(1);
        EXPECT_EQ(Label(d.KMHLabel), c.speed) << c.kmh;
        EXPECT_EQ(Label(d.RPMLabel), c.rpmText) << c.rpm;
        EXPECT_EQ(Label(d.GearLabel), c.gearText) << c.gear;
    }
}

TEST_F(DashboardGaugePass, WritesNothingWithoutAnActivePlayerCar) {
    KVD_UIDashboardDisplay& d = dashboard();
    readings->wanted.KMH = 50.0f;
    Frames(1);
    ASSERT_EQ(Label(d.KMHLabel), "50\nKMH");
    // The speed changes together with the loss of the vehicle, so a label still at 50 proves that
    // the pass was skipped and not merely fed the same number.
    readings->wanted.hasVehicle = false;
    readings->wanted.KMH = 80.0f;
    // A marker colour. ABS is off, so a pass that ran would have painted the lamp white.
    d.ABS->color = Color(0.3f);
    Frames(1);
    EXPECT_EQ(Label(d.KMHLabel), "50\nKMH");
    EXPECT_EQ(d.ABS->color, Color(0.3f));
}

TEST_F(DashboardGaugePass, LightsTheLampsByTheirReadings) {
    using D = KVD_UIDashboardDisplay;
    KVD_UIDashboardDisplay& d = dashboard();
    Readings& w = readings->wanted;
    struct Case {
        const char* what;
        // Switches on just one reading. The lambdas capture nothing, which is what lets them
        // convert to a plain function pointer.
        void (*set)(Readings&);
        // A pointer to member, so that one loop can reach a different lamp of the same dashboard
        // for each row.
        Ref<Image> D::*lamp;
        Color lit, unlit;
    } cases[] = {
        {"ABS", [](Readings& i) { i.ABS = true; }, &D::ABS, D::kYellow, D::kWhite},
        {"ESP", [](Readings& i) { i.ESP = true; }, &D::ESP, D::kYellow, D::kWhite},
        {"Park", [](Readings& i) { i.Park = true; }, &D::Park, D::kRed, D::kWhite},
        {"Headlights", [](Readings& i) { i.Headlights = true; }, &D::Headlights, D::kGreen,
         D::kWhite},
        {"heat 100", [](Readings& i) { i.engineHeat = 100.0f; }, &D::heatIndicator, D::kRed,
         D::kDarkRed},
        {"fuel 9.9", [](Readings& i) { i.fuelTank = 9.9f; }, &D::fuelIndicator, D::kRed,
         D::kDarkRed},
        {"rpm 6500", [](Readings& i) { i.RPM = 6500.0f; }, &D::rpmIndicator, D::kRed, D::kDarkRed},
    };
    for (const Case& c : cases) {
        // Keeps the quiet readings to put back at the end of the round, so that no lamp is lit by
        // an earlier row. The lamp is checked dark first, which shows that the change came from
        // this row's reading.
        const Readings rest = w;
        Frames(1);
        EXPECT_EQ((d.*c.lamp)->color, c.unlit) << c.what;
        c.set(w);
        Frames(1);
        EXPECT_EQ((d.*c.lamp)->color, c.lit) << c.what;
        w = rest;
    }
    // Just inside the limits the warnings stay dark.
    w.engineHeat = 99.9f, w.fuelTank = 10.0f, w.RPM = 6499.0f;
    // Together with the lit rows this fixes where each warning switches: heat between 99.9 and
    // 100, fuel between 10 and 9.9, and rpm between 6499 and 6500 with a maximum of 7000.
    Frames(1);
    EXPECT_EQ(d.heatIndicator->color, D::kDarkRed);
    EXPECT_EQ(d.fuelIndicator->color, D::kDarkRed);
    EXPECT_EQ(d.rpmIndicator->color, D::kDarkRed);
}

// Each state must show its colours after a single frame, so a side that is switched on starts
// bright. The later dim phase is not waited for.
TEST_F(DashboardGaugePass, BlinksTheTurnIndicatorsOnlyWhenBothAreSet) {
    using D = KVD_UIDashboardDisplay;
    KVD_UIDashboardDisplay& d = dashboard();
    struct Case {
        IndicatorState state;
        Color left, right;
    } cases[] = {{IndicatorState::Off, D::kIndicatorDim, D::kIndicatorDim},
                 {IndicatorState::Right, D::kIndicatorDim, D::kIndicatorBright},
                 {IndicatorState::Left, D::kIndicatorBright, D::kIndicatorDim},
                 {IndicatorState::All, D::kIndicatorBright, D::kIndicatorBright}};
    for (const Case& c : cases) {
        readings->wanted.indicators = c.state;
        Frames(1);
        EXPECT_EQ(d.leftIndicator->color, c.left) << static_cast<int>(c.state);
        EXPECT_EQ(d.rightIndicator->color, c.right) << static_cast<int>(c.state);
    }
    Image& left = *d.leftIndicator;
    // With one of the pair missing the other is left alone too: Left painted it bright in the loop
    // above, but now the marker colour has to survive the frame.
    d.rightIndicator = nullptr;
    left.color = Color(0.3f);
    readings->wanted.indicators = IndicatorState::Left;
    Frames(1);
    EXPECT_EQ(left.color, Color(0.3f));
}

TEST_F(DashboardGaugePass, ShowsTheRecordModeOnItsLabel) {
    using Mode = KVD_DashboardInputs::RecordMode;
    KVD_UIDashboardDisplay& d = dashboard();
    // Held by reference across the rows, since the label's object is only deactivated in Neutral
    // and not destroyed.
    Text& label = *d.recordingLabel;
    struct Case {
        Mode mode;
        bool shown;
        const char* text;
    } cases[] = {{Mode::Record, true, "Recording"},
                 {Mode::Play, true, "Playing"},
                 {Mode::Neutral, false, ""}};
    // Neutral comes last on purpose of the check: "Playing" is still on the label then, so the
    // empty text shows that it was cleared as well as hidden.
    for (const Case& c : cases) {
        readings->wanted.recordMode = c.mode;
        Frames(1);
        EXPECT_EQ(label.gameObject().activeSelf(), c.shown);
        EXPECT_EQ(label.text, c.text);
        if (c.mode == Mode::Record) {
            EXPECT_EQ(label.color, KVD_UIDashboardDisplay::kRed);
        } else if (c.mode == Mode::Play) {
            EXPECT_EQ(label.color, KVD_UIDashboardDisplay::kGreen);
        }
    }
}

TEST_F(DashboardGaugePass, DisplayModesShowAndHideTheGroups) {
    using T = KVD_UIDashboardDisplay::DisplayType;
    KVD_UIDashboardDisplay& d = dashboard();
    GameObject& menu =
        engine->scenes().activeScene().CreateObject("CustomizationMenu", &d.transform());
    d.customizationMenu = menu;
    struct Case {
        T type;
        bool top, controls, gauges, customization;  // after the frame
    } cases[] = {
        {T::Customization, false, false, false, true},
        {T::Full, true, false, false, false},
        {T::TopButtonsOnly, true, false, false, false},
        {T::Off, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Both groups are switched on before each mode, so finding them off afterwards is the work
        // of the mode.
        d.controllerButtons->SetActive(true);
        d.gauges->SetActive(true);
        d.SetDisplayType(c.type);
        Frames(1);
        const int mode = static_cast<int>(c.type);
        EXPECT_EQ(d.topButtons->activeSelf(), c.top) << mode;
        // Full leaves the controls and gauges to the level flow.
        EXPECT_EQ(d.controllerButtons->activeSelf(), c.type == T::Full || c.controls) << mode;
        // For Full the first half of the condition decides and the table's false is not used: the
        // gauges stay on because they were on before the call.
        EXPECT_EQ(d.gauges->activeSelf(), c.type == T::Full || c.gauges) << mode;
        EXPECT_EQ(menu.activeSelf(), c.customization) << mode;
    }
    // TopButtonsOnly needs all four groups: without the customization menu
    // it says so once and still does what it can.
    d.customizationMenu = nullptr;
    Debug::Clear();
    d.SetDisplayType(T::TopButtonsOnly);
    // Switched on after the mode was chosen, so it has to be the frame's pass that hides them, not
    // SetDisplayType. The top buttons were hidden by Off, the last row above, so their return is
    // this mode's work too.
    d.gauges->SetActive(true);
    Frames(3);
    EXPECT_FALSE(d.gauges->activeSelf());
    EXPECT_TRUE(d.topButtons->activeSelf());
    // Counts the lines instead of asking Contains, because over three frames a warning repeated
    // each frame would also be found.
    int told = 0;
    for (const LogLine& line : Debug::Lines())
        if (line.text.find("TopButtonsOnly needs") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);

    // In Full a hidden cluster stays hidden until the level flow shows it.
    d.SetDisplayType(T::Full);
    // Several frames, to catch a pass that would switch the gauges on again in Full.
    d.gauges->SetActive(false);
    Frames(3);
    EXPECT_FALSE(d.gauges->activeSelf());
}

TEST_F(DashboardLifecycle, ShowMoreGamesGoesToTheFacadeWhenThereIsOne) {
    GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<KVD_DashboardInputs>();
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    Frames(1);
    dashboard.ShowMoreGames();
    EXPECT_TRUE(Debug::Contains("ShowMoreGames: no AdManager"));
    AddFrameworkObjects(scene());
    Frames(1);
    // Needed because the first message contains both texts searched for below, so it would fail
    // one check and satisfy the other.
    Debug::Clear();
    dashboard.ShowMoreGames();
    EXPECT_FALSE(Debug::Contains("no AdManager"));
    // The missing complaint alone would also fit a call that did nothing, so some line naming the
    // request is expected too.
    EXPECT_TRUE(Debug::Contains("ShowMoreGames"));
}

}  // namespace
}  // namespace td
