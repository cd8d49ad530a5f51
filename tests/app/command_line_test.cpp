/*
 * Checks how ParseCommandLine turns a list of arguments, without a program name, into a
 * CommandLine: the action to take and the values that go with it. Accepted lines are tested option
 * by option, along with the values left when an option is absent. Refused lines are rows of one
 * table run through a single parameterised test, which wants Action::Mistake and a telling piece
 * of the message.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace td::app {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsTheDesktopOptions) {
    // --after is accepted here because --screenshot is given too; the table of mistakes has it
    // alone and refused.
    CommandLine cl = ParseCommandLine({"--scene", "Practice", "--window", "1600x900",
                                       "--fullscreen", "--screenshot", "out.png", "--after", "2.5",
                                       "--autopilot", "--prefs", "/tmp/p.db"});
    // ASSERT ends the test at a refused line and prints why, so the field checks below do not add
    // failures of their own.
    ASSERT_EQ(cl.action, Action::RunGame) << cl.mistake;
    EXPECT_EQ(cl.desktop.scene, "Practice");
    EXPECT_EQ(cl.desktop.width, 1600);
    EXPECT_EQ(cl.desktop.height, 900);
    EXPECT_TRUE(cl.desktop.fullscreen);
    EXPECT_EQ(cl.desktop.screenshotPath, "out.png");
    EXPECT_FLOAT_EQ(cl.desktop.screenshotAfter, 2.5f);
    EXPECT_TRUE(cl.desktop.autopilot);
    EXPECT_EQ(cl.desktop.prefsPath, "/tmp/p.db");
}

TEST(CommandLine, LevelOpensTheGameScene) {
    // Both ends of the range and one level between; 0 and 31, just outside, are among the refused
    // rows.
    for (int level : {1, 17, 30}) {
        CommandLine cl = ParseCommandLine({"--level", std::to_string(level), "--autopilot"});
        ASSERT_EQ(cl.action, Action::RunGame) << cl.mistake;
        EXPECT_EQ(cl.level, level);
        // Each of these levels opens the same scene, so the number has to travel separately in
        // cl.level.
        EXPECT_EQ(cl.desktop.scene, "InGameAirPort");
        EXPECT_TRUE(cl.desktop.autopilot);
    }
    // 0 can stand for no level asked for because --level 0 is itself a mistake.
    EXPECT_EQ(ParseCommandLine({}).level, 0);
    EXPECT_EQ(ParseCommandLine({}).desktop.scene, "");
}

TEST(CommandLine, QualityNamesARendererLevel) {
    // An empty optional keeps "not asked for" apart from each of the three levels.
    EXPECT_FALSE(ParseCommandLine({}).desktop.quality.has_value());
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
        // The words come from QualityName, so parser and renderer must agree on them. The refused
        // "High" shows that case matters.
        CommandLine cl = ParseCommandLine({"--quality", std::string(QualityName(q))});
        ASSERT_EQ(cl.action, Action::RunGame) << cl.mistake;
        EXPECT_EQ(cl.desktop.quality, q);
    }
}

TEST(CommandLine, MenuNamesThePageToOpenOn) {
    // Pages are plain numbers here: main 1, levels 3, garage 4, and -1 when no page is asked for.
    // A change to the numbering has to be made here as well.
    EXPECT_EQ(ParseCommandLine({"--menu", "main"}).menuPage, 1);
    EXPECT_EQ(ParseCommandLine({"--menu", "levels"}).menuPage, 3);
    CommandLine cl = ParseCommandLine({"--menu", "garage", "--screenshot", "g.png"});
    ASSERT_EQ(cl.action, Action::RunGame) << cl.mistake;
    EXPECT_EQ(cl.menuPage, 4);
    EXPECT_EQ(cl.desktop.scene, "");  // the boot scene, which opens the menu
    EXPECT_EQ(ParseCommandLine({}).menuPage, -1);
}

TEST(CommandLine, RemoteBaseTakesAnAddressOrAFolder) {
    // The address comes back exactly as typed, with or without its closing slash.
    EXPECT_EQ(ParseCommandLine({"--remote-base", "http://127.0.0.1:8080/"}).remoteBase,
              "http://127.0.0.1:8080/");
    EXPECT_EQ(ParseCommandLine({"--remote-base", "https://config.example/td"}).remoteBase,
              "https://config.example/td");
    // A folder has to exist to be accepted, and the root folder does without any set-up;
    // /no/such/folder is refused below.
    CommandLine folder = ParseCommandLine({"--remote-base", "/"});
    EXPECT_EQ(folder.action, Action::RunGame) << folder.mistake;
    EXPECT_EQ(folder.remoteBase, "/");
    EXPECT_EQ(ParseCommandLine({}).remoteBase, "");
}

TEST(CommandLine, ScenarioTakesEverythingAfterIt) {
    // The word scenario itself is dropped and the rest is handed on in order, including a word
    // that looks like an option.
    CommandLine cl = ParseCommandLine({"scenario", "a.scenario", "--verbose"});
    EXPECT_EQ(cl.action, Action::Scenario);
    EXPECT_EQ(cl.scenarioArgs, (std::vector<std::string>{"a.scenario", "--verbose"}));
}

TEST(CommandLine, HandlingTakesAnOptionalFile) {
    EXPECT_EQ(ParseCommandLine({"handling"}).action, Action::Handling);
    EXPECT_TRUE(ParseCommandLine({"handling"}).handlingArgs.empty());
    CommandLine cl = ParseCommandLine({"handling", "out.md"});
    EXPECT_EQ(cl.handlingArgs, (std::vector<std::string>{"out.md"}));
    // One file at most: a second one is a mistake, not an extra argument passed along.
    EXPECT_EQ(ParseCommandLine({"handling", "a.md", "b.md"}).action, Action::Mistake);
}

TEST(CommandLine, HelpVersionAndPractice) {
    EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::Version);
    EXPECT_TRUE(ParseCommandLine({"--practice"}).practice);
    // No arguments at all is a valid line that runs the game.
    EXPECT_EQ(ParseCommandLine({}).action, Action::RunGame);
}

// One refused line and a part of the message it must give.
struct Bad {
    std::vector<std::string> args;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Bad.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Bad& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

// Empty, as it only ties the Bad parameter to the test; TEST_P and the instantiation below refer
// to it by name.
class RejectsMistakes : public ::testing::TestWithParam<Bad> {};

TEST_P(RejectsMistakes, WithAMessage) {
    CommandLine cl = ParseCommandLine(GetParam().args);
    EXPECT_EQ(cl.action, Action::Mistake);
    // Looks for a part, so a message may say more than the row quotes; on failure the whole
    // message is printed.
    EXPECT_NE(cl.mistake.find(GetParam().message), std::string::npos) << cl.mistake;
}

// Several rows sit where a loose number reader would let them through. "4x" and "12x-3" begin like
// good values, so the whole word has to be checked. "inf" and "nan" are numbers to the standard
// float readers, 99999999999 does not fit a 32-bit int, and 3600.5 is just over the limit. The
// "give one" rows join two options that each choose where the game starts. A new option needs a
// row for its missing value and one for a bad value.
INSTANTIATE_TEST_SUITE_P(
    Args, RejectsMistakes,
    ::testing::Values(Bad{{"--window", "1280"}, "--window needs a size"},
                      Bad{{"--window", "0x720"}, "--window needs a size"},
                      Bad{{"--window", "12x-3"}, "--window needs a size"},
                      Bad{{"--scene"}, "--scene needs a scene name"},
                      Bad{{"--remote-base"}, "--remote-base needs"},
                      Bad{{"--remote-base", "file:///etc"}, "--remote-base needs"},
                      Bad{{"--remote-base", "/no/such/folder"}, "--remote-base needs"},
                      Bad{{"--after", "2"}, "--after goes with --screenshot"},
                      Bad{{"--screenshot", "a.png", "--after", "soon"}, "--after needs a number"},
                      Bad{{"--screenshot", "a.png", "--after", "inf"}, "--after needs a number"},
                      Bad{{"--screenshot", "a.png", "--after", "nan"}, "--after needs a number"},
                      Bad{{"--screenshot", "a.png", "--after", "-1"}, "--after needs a number"},
                      Bad{{"--screenshot", "a.png", "--after", "1e30"}, "0 to 3600"},
                      Bad{{"--screenshot", "a.png", "--after", "3600.5"}, "0 to 3600"},
                      Bad{{"--window", "99999999999x720"}, "--window needs a size"},
                      Bad{{"--window", "16385x720"}, "--window needs a size"},
                      Bad{{"--practice", "--scene", "Menu"}, "give one"},
                      Bad{{"--level"}, "--level needs a level number from 1 to 30"},
                      Bad{{"--level", "0"}, "--level needs a level number from 1 to 30"},
                      Bad{{"--level", "31"}, "--level needs a level number from 1 to 30"},
                      Bad{{"--level", "-5"}, "--level needs a level number from 1 to 30"},
                      Bad{{"--level", "4x"}, "--level needs a level number from 1 to 30"},
                      Bad{{"--level", "4", "--practice"}, "give one"},
                      Bad{{"--scene", "Menu", "--level", "4"}, "give one"},
                      Bad{{"--quality"}, "--quality needs low, medium or high"},
                      Bad{{"--quality", "ultra"}, "--quality needs low, medium or high"},
                      Bad{{"--quality", "High"}, "--quality needs low, medium or high"},
                      Bad{{"--menu"}, "--menu needs a page"},
                      Bad{{"--menu", "shop"}, "--menu needs a page"},
                      Bad{{"--menu", "main", "--level", "3"}, "give one"},
                      Bad{{"--practice", "--menu", "garage"}, "give one"},
                      Bad{{"--frobnicate"}, "unknown option --frobnicate"}));

}  // namespace
}  // namespace td::app
