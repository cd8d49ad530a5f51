// The runner end to end, in this process, on the probe scene (probe_scene.h).

#include "platform/scenario/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/engine/scene_manager.h"
#include "probe_scene.h"

namespace td::scenario {
namespace {

// What one script run left behind: the exit code and counts in result, and the runner's messages
// in output, which the checks print when they fail.
struct Outcome {
    FileResult result;
    std::string output;
};

Outcome RunText(const std::string& text, RunOptions options = {}) {
    std::ostringstream out;
    Outcome r;
    // The name "t.scenario" comes back as the prefix of messages, followed by the script line, as
    // in "t.scenario:2: ...". A syntax error adds the column, as in "t.scenario:2:5: missing
    // seconds". The expected fragments are written with this name, so changing it here breaks
    // them.
    r.result = RunScenarioText(text, "t.scenario", ".", options, out);
    r.output = out.str();
    return r;
}

// One script with what its run must come to. The rows fill the fields by position, so a new field
// put in the middle shifts the values after it.
struct RunCase {
    const char* name;
    std::string script;
    // 0 when the script ran to its end with no failure, 1 when it ran on past at least one
    // failure, 2 when a mistake stopped it. 2 outranks 1: the row with "probe fail" and then
    // "probe mistake" has one failure and still ends with 2. A name that does not exist is a
    // mistake; one that exists but cannot be read just now, such as a field behind a null
    // reference, is a failure.
    int exitCode;
    // Counts expectations that held, with expect log, expect nolog and an until that came true
    // among them. Commands such as load, set and call add nothing, nor does a click that works:
    // the click row carries out four of those and has only its three expects counted.
    int passed;
    int failed;
    // Their order is not checked, and an empty list asks nothing of the output. A message can be
    // given in two pieces to leave its middle open, as the read-only row does around the text in
    // parentheses.
    std::vector<std::string> output;  // fragments the output must hold
};

// GoogleTest finds this by argument-dependent lookup. The rows are instantiated without a name
// generator, so test names end in an index, and this output ties a failing index to its row.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class Scenarios : public ::testing::TestWithParam<RunCase> {};

// The checks are EXPECT and not ASSERT, so a failing row shows its exit code, both counts and its
// missing fragments together.
TEST_P(Scenarios, EndAsExpected) {
    const RunCase& c = GetParam();
    Outcome r = RunText(c.script);
    EXPECT_EQ(r.result.exitCode(), c.exitCode) << r.output;
    EXPECT_EQ(r.result.passed, c.passed) << r.output;
    EXPECT_EQ(r.result.failed, c.failed) << r.output;
    for (const std::string& fragment : c.output)
        EXPECT_NE(r.output.find(fragment), std::string::npos) << "missing: " << fragment << "\n"
                                                              << r.output;
}

const std::string kLoad = "load ScenarioProbeScene\n";

// The rows also fix some less obvious behaviour. A click on a locked button, or on one under an
// inactive page, does nothing and is no failure, so hitCount stays 1 until the panel is active. A
// wait counts unscaled time: with timeScale 0, wait 1 ends while Time.time is still below 0.02. In
// the until row the first until ends between 0.5 and 0.6 s and the second uses up its own 0.5 s,
// hence the bound of 1.1. In the unknown component row the last line would pass, but the count
// stays 1 because the mistake ends the script.
INSTANTIATE_TEST_SUITE_P(
    Runner, Scenarios,
    ::testing::Values(
        RunCase{"AddressingReadsTheProbeScene",
                kLoad + R"(
expect Scene.name == "ScenarioProbeScene"
expect ScenarioProbe.hitCount == 0
expect ScenarioProbe#1.hitCount == 7
expect ScenarioProbe@ProbeB.hitCount == 7
expect count ScenarioProbe == 2
expect ScenarioProbe.speed == 0.25
expect ScenarioProbe.label == "hello"
expect ScenarioProbe.scores[1] == 20
expect ScenarioProbe.scores.count == 3
expect ScenarioProbe.scores contains 30
expect ScenarioProbe.offset.y == 2
expect ScenarioProbe.tint == "1 0 0 1"
expect ScenarioProbe.tint.a == 1
expect ScenarioProbe.isLevelComplete == false
expect ScenarioProbe.panel.active == false
expect ScenarioProbe.panel.name == "PausePage"
expect ScenarioProbe.title.text == "Ready?"
expect ScenarioProbe.title.color == "1 1 1 1"
expect /Canvas/Title.text == "Ready?"
expect /Canvas/Title.Text.fontSize == 24
expect /Canvas/Bar.fillAmount == 0.5
expect /Canvas/Bar.color == "0 1 0 1"
expect /Canvas/Locked.interactable == false
expect /Canvas/PausePage/Home.activeInHierarchy == false
expect /Canvas/PausePage/Home.active == true
expect ScenarioProbe#1.next.ScenarioProbe.hitCount == 0
expect ScenarioProbe#1.next == ScenarioProbe#0
expect ScenarioProbe#1.transform.localPosition.x == 4
expect ScenarioProbe#1.gameObject.name == "ProbeB"
expect ScenarioProbe.enabled == true
expect ScenarioProbe.next == null
expect /Canvas.localScale.z == 1
expect Time.timeScale == 1
)",
                0,
                33,
                0,
                {}},
        RunCase{"ARecordsMembersAreReachedThroughItsComponent",
                kLoad + R"(expect ScenarioProbe.gear.count == 0
call ScenarioProbe.gear.Tick()
call ScenarioProbe@ProbeA.gear.Tick()
expect ScenarioProbe.gear.count == 2
call ScenarioProbe.gear.Plus(3)
set ScenarioProbe.gear.at.y 5
expect ScenarioProbe.gear.at.y == 5
expect ScenarioProbe#1.gear.count == 0
expect ScenarioProbe.gear.nothing == 0
)",
                2,
                4,
                0,
                {"t.scenario:10: ScenarioProbe.gear (a record) has no member .nothing"}},
        RunCase{"AReferenceToADestroyedObjectReadsNull",
                kLoad + R"(expect ScenarioProbe@ProbeB.next == ScenarioProbe@ProbeA
call ScenarioProbe@ProbeA.Vanish()
expect ScenarioProbe@ProbeB.next == null
wait 1
expect ScenarioProbe@ProbeB.next == null
expect ScenarioProbe@ProbeB.next.hitCount == 0
)",
                1,
                3,
                1,
                {"t.scenario:7: expected ScenarioProbe@ProbeB.next.hitCount == 0, got "
                 "ScenarioProbe@ProbeB.next is null"}},
        RunCase{"StaticFieldsNeedNoInstance",
                R"(expect ScenarioProbe.nextlevel == ""
set ScenarioProbe.nextlevel "Menu"
expect ScenarioProbe.nextlevel == "Menu"
expect ScenarioProbe.hitCount == 0
)",
                1,
                2,
                1,
                {"t.scenario:4: expected ScenarioProbe.hitCount == 0, got no live ScenarioProbe"}},
        RunCase{"SetAndCallChangeTheGame",
                kLoad + R"(set ScenarioProbe.hitCount 5
call ScenarioProbe.Add(3)
expect ScenarioProbe.hitCount == 8
call ScenarioProbe.Bump()
expect ScenarioProbe.hitCount == 9
set ScenarioProbe.offset.z 9
expect ScenarioProbe.offset == "1 2 9"
set ScenarioProbe.scores[0] 11
expect ScenarioProbe.scores[0] == 11
set ScenarioProbe.tint "0 0 1 1"
expect ScenarioProbe.tint.b == 1
set /Canvas/PausePage.active true
expect /Canvas/PausePage/Home.activeInHierarchy == true
set ScenarioProbe#1.transform.localPosition.y -2
expect /ProbeB.localPosition.y == -2
call ScenarioProbe.Say("a b")
expect log "probe says a b"
log clear
expect nolog "probe says"
set Time.timeScale 0
wait 1
expect Time.time < 0.02
)",
                0,
                10,
                0,
                {}},
        RunCase{"ClickActsAsAPlayerWould",
                kLoad + R"(click /Canvas/Play
expect ScenarioProbe.hitCount == 1
click /Canvas/Locked
click /Canvas/PausePage/Home
expect ScenarioProbe.hitCount == 1
set ScenarioProbe.panel.active true
click /Canvas/PausePage/Home
expect ScenarioProbe.hitCount == 2
click /Canvas/Title
click /Canvas/Nowhere
)",
                1,
                3,
                2,
                {"t.scenario:10: expected a button to click at /Canvas/Title, got object \"Title\" "
                 "without a Button",
                 "t.scenario:11: expected a button to click at /Canvas/Nowhere, got no object at "
                 "/Canvas/Nowhere"}},
        RunCase{"AContributedCommandRunsWithTheFile",
                kLoad + R"(probe bump 0.5
expect ScenarioProbe.hitCount == 1
expect Time.time >= 0.5
probe fail 0
probe mistake 0
echo never
)",
                2,
                2,
                1,
                {"t.scenario:5: expected the probe to pass, got a failure",
                 "t.scenario:6: the probe was told to report a mistake"}},
        RunCase{"AContributedCommandStaysWithinTheTimeLimit",
                "time limit 1\nprobe bump 2\n",
                2,
                0,
                0,
                {"t.scenario:2: the file would run past its time limit of 1 s"}},
        RunCase{"TheDrivingCommandsNeedTheVehiclePackage",
                "echo first\npress gas\n",
                2,
                0,
                0,
                {"t.scenario:2: press is not built yet: the driving controls come with the "
                 "vehicle package"}},
        RunCase{"UntilWaitsAndTimesOut",
                kLoad + R"(until ScenarioProbe.ready 2
expect Time.time >= 0.5
expect Time.time < 0.6
until ScenarioProbe#1.ready or ScenarioProbe#1.hitCount > 7 0.5
expect Time.time < 1.1
)",
                1,
                4,
                1,
                {"t.scenario:5: expected ScenarioProbe#1.ready or ScenarioProbe#1.hitCount > 7 "
                 "within 0.5 s, got ScenarioProbe#1.ready -> false; ScenarioProbe#1.hitCount > 7 "
                 "-> 7"}},
        RunCase{"PreferencesStartEmpty",
                R"(expect missing NoOfEnergies
pref set NoOfEnergies int 8
expect pref NoOfEnergies == 8
pref set level6 string "unlocked"
expect pref level6 == "unlocked"
pref set volume float 0.5
expect pref volume == 0.5
expect pref NoOfEnergies == 7
expect pref SessionCount == 1
prefs clear
expect missing level6
)",
                1,
                5,
                2,
                {"t.scenario:8: expected pref NoOfEnergies == 7, got 8",
                 "t.scenario:9: expected pref SessionCount == 1, got nothing (the key was never "
                 "written)"}},
        RunCase{"ClockNetworkAndBackKey",
                kLoad + R"(expect ScenarioProbe.now == "2026-01-01 12:00:00"
clock advance 2.5
expect ScenarioProbe.now == "2026-01-01 14:30:00"
clock set "2026-03-01 08:00:00"
expect ScenarioProbe.now == "2026-03-01 08:00:00"
expect ScenarioProbe.online == false
net on
expect ScenarioProbe.online == true
key back
expect ScenarioProbe.backPresses == 1
frames 3
expect ScenarioProbe.backPresses == 1
)",
                0,
                7,
                0,
                {}},
        RunCase{"UnknownComponentIsAMistake",
                kLoad + "expect ScenarioProbe.hitCount == 0\nexpect MenuManager.refillPopUp.active "
                        "== true\nexpect ScenarioProbe.hitCount == 0\n",
                2,
                1,
                0,
                {"t.scenario:3: unknown component \"MenuManager\""}},
        RunCase{"UnknownFieldIsAMistake",
                kLoad + "expect ScenarioProbe.nothing == 1\n",
                2,
                0,
                0,
                {"t.scenario:2: ScenarioProbe.nothing: ScenarioProbe has no field \"nothing\""}},
        RunCase{"UnknownPseudoFieldOnAVector",
                kLoad + "expect ScenarioProbe.offset.w == 1\n",
                2,
                0,
                0,
                {"t.scenario:2: ScenarioProbe.offset.w: a vector has .x, .y and .z"}},
        RunCase{"UnknownMethodIsAMistake",
                kLoad + "call ScenarioProbe.Fly()\n",
                2,
                0,
                0,
                {"t.scenario:2: ScenarioProbe has no method \"Fly\""}},
        RunCase{"WrongArgumentCountIsAMistake",
                kLoad + "call ScenarioProbe.Add()\n",
                2,
                0,
                0,
                {"t.scenario:2: Add takes 1 argument(s), got 0"}},
        RunCase{"WrongArgumentTypeIsAMistake",
                kLoad + "call ScenarioProbe.Add(\"x\")\n",
                2,
                0,
                0,
                {"t.scenario:2: the arguments (\"x\") do not fit Add"}},
        RunCase{"ReadOnlyPlaceIsAMistake",
                kLoad + "set ScenarioProbe.now \"x\"\n",
                2,
                0,
                0,
                {"t.scenario:2: ScenarioProbe.now (", "does not take \"x\""}},
        RunCase{"BadClockIsAMistake",
                "clock set \"yesterday\"\n",
                2,
                0,
                0,
                {"t.scenario:1: \"yesterday\" is not a date and time"}},
        RunCase{"SyntaxErrorsRunNothing",
                "echo first\nwait\nexpect count ScenarioProbe == 0\n",
                2,
                0,
                0,
                {"t.scenario:2:5: missing seconds"}},
        RunCase{"StartWithoutABootSceneSaysSo",
                "start\n",
                2,
                0,
                0,
                {"t.scenario:1: the boot scene (build position 0) is not built yet"}},
        RunCase{"ServeWithoutItsFolderSaysSo",
                "serve remote\n",
                2,
                0,
                0,
                {"t.scenario:1: serve: no folder"}},
        RunCase{"AdsNotBuiltSaySo",
                "ads 1 video ready\n",
                2,
                0,
                0,
                {"t.scenario:1: ads is not built yet"}},
        RunCase{"TheMenuExampleReportsTheMenuIsNotBuilt",
                R"(# a play with too little fuel opens the refill popup and spends nothing
pref set NoOfEnergies int 1
pref set firstTimeTutorial string "false"
load Menu
wait 1
call MenuManager.LoadGame()
expect MenuManager.refillPopUp.active == true
expect pref NoOfEnergies == 1
expect log "no life to play game"
)",
                2,
                0,
                0,
                {"t.scenario:4: scene \"Menu\" is not built yet"}}));

// State left by one script must not reach the next, although both run in this process. The first
// changes a stored key, the clock and the network, and the second finds each back at its start: no
// coins, noon on 1 January 2026, offline.
TEST(Runner, EveryFileStartsFromAnEmptyStoreAndTheSameClock) {
    Outcome first = RunText(kLoad + "pref set coins int 5\nclock advance 30\nnet on\n");
    // If the first script had not run through, its changes might not have been made and the second
    // run would prove nothing.
    ASSERT_EQ(first.result.exitCode(), 0) << first.output;
    Outcome second = RunText(kLoad +
                             "expect missing coins\n"
                             "expect ScenarioProbe.now == \"2026-01-01 12:00:00\"\n"
                             "expect ScenarioProbe.online == false\n"
                             "expect Time.time < 0.02\n");
    EXPECT_EQ(second.result.exitCode(), 0) << second.output;
    // Exit code 0 would also fit a script that checked nothing, so the passes are counted too.
    EXPECT_EQ(second.result.passed, 4);
}

TEST(Runner, StartLoadsTheBootSceneOfTheBuildList) {
    // "start" loads the scene at build position 0, here the only entry of the list.
    SceneManager::SetBuildList({scenario_test::kProbeScene});
    Outcome r = RunText("start\nexpect Scene.name == \"ScenarioProbeScene\"\n");
    // The build list is static and outlives the run, so it is emptied again: the row for "start"
    // without a boot scene counts on finding none, whatever order the tests run in.
    SceneManager::SetBuildList({});
    EXPECT_EQ(r.result.exitCode(), 0) << r.output;
    EXPECT_EQ(r.result.passed, 1);
}

// The exception to the fresh store for each script: when keepPrefs names a database file, the
// second run reads the coins that the first one wrote there.
TEST(Runner, KeepPrefsCarriesTheDatabaseFromFileToFile) {
    // The process id in the name keeps test processes that run at the same time from sharing one
    // database.
    auto db = std::filesystem::temp_directory_path() /
              ("scenario-keep-" + std::to_string(getpid()) + ".db");
    RunOptions options;
    options.keepPrefs = db;
    Outcome first = RunText("pref set coins int 5\n", options);
    ASSERT_EQ(first.result.exitCode(), 0) << first.output;
    Outcome second = RunText("expect pref coins == 5\n", options);
    EXPECT_EQ(second.result.exitCode(), 0) << second.output;
    std::filesystem::remove(db);
    // SQLite can leave these two companions beside a database in write-ahead mode. Removing a path
    // that does not exist is no error, so it does not matter whether they are there.
    std::filesystem::remove(db.string() + "-wal");
    std::filesystem::remove(db.string() + "-shm");
}

// Verbose writes commands back with their line number and reports expectations that hold as "ok:".
// The script therefore needs one expectation that passes, here on a key that was not written.
TEST(Runner, VerboseEchoesCommandsAndPasses) {
    RunOptions options;
    options.verbose = true;
    Outcome r = RunText("echo hello there\nexpect missing x\n", options);
    EXPECT_NE(r.output.find("t.scenario:1: echo hello there"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("hello there\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("t.scenario:2: ok: pref x never written"), std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace td::scenario
