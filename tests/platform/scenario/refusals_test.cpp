// What the runner refuses: numbers out of range, conditions nested too deep,
// files that would run too long, folders with nothing to run. Each row runs
// through `drift scenario` as the command line does (a child process per
// file) and must end with exit code 2 and the line and the reason.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scenario/runner.h"
#include "probe_scene.h"

namespace td::scenario {
namespace {

namespace fs = std::filesystem;

struct File {
    std::string name;
    std::string text;
};

struct Refusal {
    const char* name;
    std::vector<File> files;  // written to a fresh folder
    bool passFolder;          // the folder is the argument, else each file
    std::string output;       // a fragment the output must hold
    // Seconds of real time, separate from the simulated time that a file restricts with its own
    // time limit line.
    double wallLimit = kDefaultWallLimit;
    std::string alsoOutput = "";  // printed before the file stopped
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// Repeat("not ", 20000) gives 80000 characters; an n of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class Refuses : public ::testing::TestWithParam<Refusal> {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the rows of one process apart.
        folder_ = fs::temp_directory_path() /
                  ("scenario-refusal-" + std::to_string(getpid()) + "-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   std::to_string(counter_++));
        // Process ids are reused, so a folder left by an interrupted run could still be here, with
        // files that a folder row would pick up.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    // gtest builds a new fixture object for each row, so the counter has to be static to go on
    // counting.
    static inline int counter_ = 0;
};

TEST_P(Refuses, WithExitCode2AndTheReason) {
    const Refusal& c = GetParam();
    std::vector<std::string> args;
    for (const File& f : c.files) {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before ScenarioMain reads the file.
        std::ofstream(folder_ / f.name) << f.text;
        args.push_back((folder_ / f.name).string());
    }
    if (c.passFolder) args = {folder_.string()};
    RunOptions options;
    options.wallLimit = c.wallLimit;
    ::testing::internal::CaptureStdout();
    // gtest captures stdout at the file descriptor, so what child processes print is caught too.
    // The capture ends before the checks, which lets their failure messages reach the real stdout.
    int code = ScenarioMain(args, options);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(c.output), std::string::npos) << "missing: " << c.output << "\n" << out;
    EXPECT_NE(out.find(c.alsoOutput), std::string::npos) << "missing: " << c.alsoOutput << "\n"
                                                         << out;
}

const std::string kLoad = std::string("load ") + scenario_test::kProbeScene + "\n";

// A 1 with 39 zeros is 1e39, above the float maximum of about 3.4e38; with 400 zeros it is beyond
// a double too. Each not takes four characters after the six of "until ", so column 135 is the
// 33rd, one past the 32 allowed. Advancing 8760 h is 365 days, which leaves year 9999. Waits of
// 300, 300 and 1 fail on the third, with 600 s spent. Under a limit of 2, a wait of 1.5 leaves no
// room for 1 more, even at timeScale 0. The Hang row also checks that output printed before the
// kill is kept.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Refuses,
    ::testing::Values(
        Refusal{"IntPreferenceBeyond32Bits",
                {{"a.scenario", "echo x\npref set k int 99999999999\n"}},
                false,
                "a.scenario:2:16: 99999999999 is out of range: an int preference is 32-bit"},
        Refusal{"FloatPreferenceBeyondFloat",
                {{"a.scenario", "pref set k float 1" + std::string(39, '0') + "\n"}},
                false,
                "a.scenario:1:18: 1000000000000000000000000000000000000000 is out of range: a "
                "float preference is at most 3.4e38"},
        Refusal{"FramesThatWouldWrap",
                {{"a.scenario", "frames 3000000000\n"}},
                false,
                "a.scenario:1:8: 3000000000 is out of range: a frame count at most 216000 frames"},
        Refusal{"WaitOfAnAge",
                {{"a.scenario", "wait 100000000000000000000\n"}},
                false,
                "a.scenario:1:6: 100000000000000000000 is out of range: seconds at most 3600 s"},
        Refusal{"WaitTooLargeForADouble",
                {{"a.scenario", "wait 1" + std::string(400, '0') + "\n"}},
                false,
                "a.scenario:1:6: 1" + std::string(400, '0') + " is out of range"},
        Refusal{"UntilWithAHugeTimeout",
                {{"a.scenario", "until Time.time > 5 100000000000000000000\n"}},
                false,
                "a.scenario:1:21: 100000000000000000000 is out of range: the timeout at most "
                "3600 s"},
        Refusal{"ClockAdvanceBeyondACentury",
                {{"a.scenario", "clock advance 1000000000000000000\n"}},
                false,
                "a.scenario:1:15: 1000000000000000000 is out of range: hours at most ±876600 h"},
        Refusal{"ClockAdvancePastTheYear9999",
                {{"a.scenario", "clock set \"9999-06-01 00:00:00\"\nclock advance 8760\n"}},
                false,
                "a.scenario:2: clock advance 8760 moves the clock out of the years 1 to 9999"},
        Refusal{"ComparedWithAWholeNumberBeyond32Bits",
                {{"a.scenario", "expect Time.frameCount == 99999999999\n"}},
                false,
                "a.scenario:1:27: 99999999999 is out of range: whole numbers are 32-bit"},
        Refusal{"SetToANumberBeyondFloat",
                {{"a.scenario", "set Time.timeScale 1" + std::string(39, '0') + ".5\n"}},
                false,
                "is out of range: numbers are at most 3.4e38 either way"},
        Refusal{"CallArgumentBeyond32Bits",
                {{"a.scenario", kLoad + "call ScenarioProbe.Add(-99999999999)\n"}},
                false,
                "a.scenario:2:24: -99999999999 is out of range"},
        Refusal{"TwentyThousandNots",
                {{"a.scenario", "until " + Repeat("not ", 20000) + "Time.time 1\n"}},
                false,
                "a.scenario:1:135: conditions nest at most 32 deep"},
        Refusal{"AFileThatRunsPastTheDefaultLimit",
                {{"a.scenario", "wait 300\nwait 300\nwait 1\necho never\n"}},
                false,
                "a.scenario:3: the file would run past its time limit of 600 s of simulated time "
                "(600 s run;"},
        Refusal{"AnUntilThatRunsPastItsFilesLimit",
                {{"a.scenario", "time limit 2\nuntil Time.time > 5 10\n"}},
                false,
                "a.scenario:2: the file would run past its time limit of 2 s"},
        Refusal{"APausedGameStillSpendsTheLimit",
                {{"a.scenario", "time limit 2\nset Time.timeScale 0\nwait 1.5\nwait 1\n"}},
                false,
                "a.scenario:4: the file would run past its time limit of 2 s of simulated time "
                "(1.5 s run;"},
        Refusal{"ATimeLimitAboveTheMaximum",
                {{"a.scenario", "time limit 3601\n"}},
                false,
                "a.scenario:1:12: 3601 is out of range: the time limit at most 3600 s"},
        Refusal{"TwoTimeLimits",
                {{"a.scenario", "time limit 10\nwait 1\ntime limit 20\n"}},
                false,
                "a.scenario:3:1: the file sets its time limit twice"},
        Refusal{"ACallThatNeverReturnsIsKilled",
                {{"a.scenario", kLoad + "echo calling\ncall ScenarioProbe.Hang()\n"}},
                false,
                "a.scenario: stopped after 2 s of wall-clock time (a frame or a call never "
                "returned)",
                0.5,
                "calling\n"},
        Refusal{"AnEmptyFolder", {}, true, ": no *.scenario files in the folder"},
        Refusal{"AFolderWithoutScenarioFiles",
                {{"notes.txt", "wait 1\n"}},
                true,
                ": no *.scenario files in the folder"}));

// A plain TEST does not use the Refuses fixture, so this one makes and removes its own folder.
TEST(Refuses, AFolderRunsItsScenarioFilesInNameOrder) {
    fs::path folder = fs::temp_directory_path() / ("scenario-folder-" + std::to_string(getpid()));
    fs::remove_all(folder);
    // A directory with the right extension must not be taken for a scenario file.
    fs::create_directories(folder / "nested.scenario");
    // Written before a.scenario, so that the order of creation differs from the name order
    // expected in the output.
    std::ofstream(folder / "b.scenario") << "echo second\nexpect missing x\n";
    std::ofstream(folder / "a.scenario") << "echo first\nexpect missing y\n";
    std::ofstream(folder / "c.txt") << "echo never\n";
    ::testing::internal::CaptureStdout();
    int code = ScenarioMain({folder.string()});
    std::string out = ::testing::internal::GetCapturedStdout();
    fs::remove_all(folder);
    EXPECT_EQ(code, 0) << out;
    // Compares the whole output, so a line from c.txt or an extra entry in the totals would fail
    // the test.
    EXPECT_EQ(out, "first\nsecond\n2 passed, 0 failed\n");
}

// Here the guard names the line the file had reached, unlike the message for the killed Hang row,
// which gives the file but no line.
TEST(Refuses, TheWallClockGuardStopsAFileThatTakesTooLong) {
    RunOptions options;
    options.wallLimit = 0.001;
    std::ostringstream out;
    // The time limit line lifts the simulated limit above the 3000 s wait. Under the default of
    // 600 s the wait would be refused for its simulated length, and the wall clock would not be
    // tested.
    FileResult r = RunScenarioText("time limit 3600\nwait 3000\necho never\n", "slow.scenario", ".",
                                   options, out);
    EXPECT_EQ(r.exitCode(), 2) << out.str();
    EXPECT_NE(out.str().find("slow.scenario:2: the file has run for more than 0.001 s of "
                             "wall-clock time; stopped"),
              std::string::npos)
        << out.str();
    // The message for a killed file also contains the word never, so this fails on that ending as
    // well as on a run that reached the echo.
    EXPECT_EQ(out.str().find("never"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace td::scenario
