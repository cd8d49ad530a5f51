// The vehicle package's scenario commands against its real driving controls
// and autopilot, on a small scene of controls (no car needed).

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/scene_manager.h"
#include "platform/scenario/runner.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

// Used both to register the scene and to write the load line of each script, so the two cannot
// drift apart.
constexpr const char* kScene = "DrivingCommandsScene";

//   /Controls/Gas (gas), /Controls/Left (leftBtn), /Controls/Brake (brake,
//   inactive), /Pilot (Autopilot, no car)
void BuildScene(Scene& scene) {
    GameObject& controls = scene.CreateObject("Controls");
    // Makes each control a child of Controls and returns its object, so that the caller can still
    // change it, as is done for the brake.
    auto add = [&](const char* name, ButtonType type) -> GameObject& {
        GameObject& go = scene.CreateObject(name, &controls.transform());
        go.AddComponent<KVD_UIController>()._buttonType = type;
        return go;
    };
    add("Gas", ButtonType::gas);
    add("Left", ButtonType::leftBtn);
    // Inactive rather than left out, so a press has to tell a control that exists from one that is
    // live. No rightBtn is made at all, which covers the other way to be missing.
    add("Brake", ButtonType::brake).SetActive(false);
    scene.CreateObject("Pilot").AddComponent<Autopilot>();
}
TD_REGISTER_SCENE(kScene, BuildScene);

struct Case {
    const char* name;
    std::string script;
    int exitCode;
    int passed;
    int failed;
    std::string output;  // a fragment the output must hold
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DrivingCommands : public ::testing::TestWithParam<Case> {};

TEST_P(DrivingCommands, RunAsAPlayerWouldPressThem) {
    const Case& c = GetParam();
    std::ostringstream out;
    scenario::FileResult r = scenario::RunScenarioText(
        std::string("load ") + kScene + "\n" + c.script, "t.scenario", ".", {}, out);
    EXPECT_EQ(r.exitCode(), c.exitCode) << out.str();
    EXPECT_EQ(r.passed, c.passed) << out.str();
    EXPECT_EQ(r.failed, c.failed) << out.str();
    EXPECT_NE(out.str().find(c.output), std::string::npos) << "missing: " << c.output << "\n"
                                                           << out.str();
}

// Only expect lines add to passed, while a press or hold that finds no control adds to failed.
// With the brake inactive and rightBtn absent, two commands fail, yet the run goes on and the
// expect passes: time is still under 0.1, so the failed hold did not wait its second. That gives
// exit code 1 with 1 passed and 2 failed. Exit code 2 with both counts at zero marks a file
// refused before any line ran, for a bad word, a value out of range or a total beyond its time
// limit.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DrivingCommands,
    ::testing::Values(
        Case{"PressAndRelease",
             "press gas\nexpect KVD_UIController.pressing == true\n"
             "expect KVD_UIController@Left.pressing == false\nrelease gas\n"
             "expect KVD_UIController.pressing == false\n",
             0, 3, 0, ""},
        Case{"HoldPressesForItsSecondsThenLetsGo",
             "hold leftBtn 0.5\nexpect Time.time > 0.49\n"
             "expect KVD_UIController@Left.pressing == false\n"
             "expect KVD_UIController@Left.input > 0\n",
             0, 3, 0, ""},
        Case{"AControlNotOnScreenFails", "press brake\nhold rightBtn 1\nexpect Time.time < 0.1\n",
             1, 1, 2, "t.scenario:2: expected a live brake control to press, got none on screen"},
        Case{"AutopilotOnAndOff",
             "autopilot on\nexpect Autopilot.driving == true\nautopilot off\n"
             "expect Autopilot.driving == false\n",
             0, 2, 0, ""},
        Case{"AnUnknownControlStopsTheFileBeforeItRuns", "echo never\npress turbo\n", 2, 0, 0,
             "t.scenario:3:7: press takes gas, brake, handBrake, leftBtn or rightBtn, got turbo"},
        Case{"HoldIsBoundedLikeWait", "hold gas 3601\n", 2, 0, 0,
             "t.scenario:2:10: 3601 is out of range: seconds at most 3600 s"},
        Case{"HoldStaysWithinTheFilesTimeLimit", "time limit 1\nhold gas 2\n", 2, 0, 0,
             "t.scenario:3: the file would run past its time limit of 1 s"},
        Case{"AutopilotTakesOnOrOff", "autopilot maybe\n", 2, 0, 0,
             "t.scenario:2:11: autopilot takes on or off, got maybe"}));

TEST(DrivingCommands, WithoutALiveAutopilotFail) {
    std::ostringstream out;
    scenario::FileResult r =
        scenario::RunScenarioText("autopilot on\n", "t.scenario", ".", {}, out);
    EXPECT_EQ(r.exitCode(), 1) << out.str();
    EXPECT_NE(out.str().find("t.scenario:1: expected a live Autopilot to turn on, got none"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace td
