/*
 * Checks what the scenario parser makes of single lines, of whole files and of member addresses;
 * no command is run here. Good lines go through ParseOne, which hands them to ParseScript, expects
 * one command without errors and returns it for a test to look into its body. Malformed lines go
 * to ParseScript directly and are compared by message, line and column, while addresses go to
 * ParseAddress. The probe lines need probe_command.cpp linked in, and the press, autopilot and
 * hold lines need those words to be left unregistered.
 */
#include <gtest/gtest.h>

#include "platform/scenario/address.h"
#include "platform/scenario/script.h"

namespace td::scenario {
namespace {

// Uses EXPECT rather than ASSERT because a fatal gtest assertion needs a function that returns
// void. A line that fails therefore still yields a Command, either the first one parsed or a
// default one when there is none, and the caller carries on with it.
Command ParseOne(const std::string& line) {
    Script s = ParseScript(line, "t.scenario");
    EXPECT_TRUE(s.errors.empty()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands[0];
}

class ParsesEveryCommand : public ::testing::TestWithParam<std::pair<std::string, size_t>> {};

// The line and the index of the command it becomes in CommandBody.
TEST_P(ParsesEveryCommand, ToItsKind) {
    auto [line, kind] = GetParam();
    EXPECT_EQ(ParseOne(line).body.index(), kind) << line;
}

// Builds a CommandBody from a default T and asks which alternative it holds, so the rows survive a
// reordering of the variant. T has to be default constructible.
template <class T>
constexpr size_t KindOf() {
    return CommandBody(T{}).index();
}

// The word expect branches by what follows it: pref, missing, count and log lead to their own
// types, and a plain comparison becomes Expect. Both log and nolog give ExpectLog, so the index
// checked here cannot tell them apart. The press and autopilot lines parse as an Extension
// although nothing has registered them, unlike an unknown word such as jump, which is rejected
// below.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParsesEveryCommand,
    ::testing::Values(
        std::pair{std::string("pref set NoOfEnergies int 8"), KindOf<cmd::PrefSet>()},
        std::pair{std::string("pref set firstTimeTutorial string \"false\""),
                  KindOf<cmd::PrefSet>()},
        std::pair{std::string("prefs clear"), KindOf<cmd::PrefsClear>()},
        std::pair{std::string("start"), KindOf<cmd::Start>()},
        std::pair{std::string("load Menu"), KindOf<cmd::Load>()},
        std::pair{std::string("wait 0.5"), KindOf<cmd::Wait>()},
        std::pair{std::string("frames 3"), KindOf<cmd::Frames>()},
        std::pair{std::string("until Result.shown == true 5"), KindOf<cmd::Until>()},
        std::pair{std::string("until Result.shown and not pref x == 1 or log \"a\" 2"),
                  KindOf<cmd::Until>()},
        std::pair{std::string("call MenuManager.LoadGame()"), KindOf<cmd::Call>()},
        std::pair{std::string("call A.Set(1, 2.5, \"x\", true, null)"), KindOf<cmd::Call>()},
        std::pair{std::string("set Time.timeScale 0"), KindOf<cmd::Set>()},
        std::pair{std::string("expect GameManager.hitCount >= 3"), KindOf<cmd::Expect>()},
        std::pair{std::string("expect Text.text contains \"Tip\""), KindOf<cmd::Expect>()},
        std::pair{std::string("expect pref level6 == \"unlocked\""), KindOf<cmd::ExpectPref>()},
        std::pair{std::string("expect missing SessionCount"), KindOf<cmd::ExpectMissing>()},
        std::pair{std::string("expect count LoadCurrentLevel == 30"), KindOf<cmd::ExpectCount>()},
        std::pair{std::string("expect log \"no life\""), KindOf<cmd::ExpectLog>()},
        std::pair{std::string("expect nolog \"no life\""), KindOf<cmd::ExpectLog>()},
        std::pair{std::string("log clear"), KindOf<cmd::LogClear>()},
        std::pair{std::string("click /Canvas/PausePage/Home"), KindOf<cmd::Click>()},
        std::pair{std::string("key back"), KindOf<cmd::KeyBack>()},
        std::pair{std::string("clock set \"2026-01-02 08:00:00\""), KindOf<cmd::ClockSet>()},
        std::pair{std::string("clock advance -2.5"), KindOf<cmd::ClockAdvance>()},
        std::pair{std::string("net on"), KindOf<cmd::Net>()},
        std::pair{std::string("time limit 90"), KindOf<cmd::TimeLimit>()},
        std::pair{std::string("echo hello there"), KindOf<cmd::Echo>()},
        std::pair{std::string("serve remote"), KindOf<cmd::Serve>()},
        std::pair{std::string("ads 2 video ready"), KindOf<cmd::Extension>()},
        // Not the runner's: the vehicle package's, not linked here.
        std::pair{std::string("press gas"), KindOf<cmd::Extension>()},
        std::pair{std::string("autopilot off"), KindOf<cmd::Extension>()},
        // Contributed by probe_command.cpp.
        std::pair{std::string("probe bump 0.5"), KindOf<cmd::Extension>()}));

TEST(Parse, AContributedCommandGetsItsCheckedArguments) {
    auto e = std::get<cmd::Extension>(ParseOne("probe fail 2.5").body);
    ASSERT_NE(e.spec, nullptr);
    EXPECT_EQ(e.spec->word, "probe");
    ASSERT_EQ(e.args.args.size(), 2u);
    // Choice gives the position in the registered list: bump is 0, fail is 1, mistake is 2. The
    // index passed to Choice and Number is the argument's place on the line, counted over both
    // kinds, so the seconds are argument 1.
    EXPECT_EQ(e.args.Choice(0), 1);
    EXPECT_DOUBLE_EQ(e.args.Number(1), 2.5);
    // An unregistered hold gives no parse error. The command carries a null spec and the reason in
    // notBuilt, so code that uses an Extension has to check spec first.
    auto missing = std::get<cmd::Extension>(ParseOne("hold gas 99999").body);
    EXPECT_EQ(missing.spec, nullptr);
    EXPECT_NE(missing.notBuilt.find("hold is not built yet"), std::string::npos);
}

// A refusal shows as a false return. The runner owns wait itself, and probe was already registered
// by probe_command.cpp, so both a built-in word and a repeated one are turned down.
TEST(Parse, TheRunnersWordsCannotBeTakenByALibrary) {
    EXPECT_FALSE(RegisterCommand({"wait", {}, nullptr}));
    EXPECT_FALSE(RegisterCommand({"probe", {}, nullptr}));
}

TEST(Parse, CallKeepsTargetMethodAndLiteralArguments) {
    Command c =
        ParseOne("call GameManager.currentPlayer.KVD_CarControllerV3.Reset(3, \"a b\", false)");
    auto& call = std::get<cmd::Call>(c.body);
    EXPECT_EQ(call.target.text, "GameManager.currentPlayer.KVD_CarControllerV3");
    EXPECT_EQ(call.method, "Reset");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(*call.args[0].Get<int>(), 3);
    EXPECT_EQ(*call.args[1].Get<std::string>(), "a b");
    EXPECT_EQ(*call.args[2].Get<bool>(), false);
}

TEST(Parse, UntilTakesTheLastNumberAsTimeoutAndGroupsAndBeforeOr) {
    Command c = ParseOne("until A.x == 1 or B.y and not C.z 2.5");
    auto& until = std::get<cmd::Until>(c.body);
    EXPECT_DOUBLE_EQ(until.timeout, 2.5);
    ASSERT_EQ(until.condition.kind, Condition::Kind::Or);
    ASSERT_EQ(until.condition.parts.size(), 2u);
    EXPECT_EQ(until.condition.parts[0].kind, Condition::Kind::Compare);
    EXPECT_EQ(until.condition.parts[1].kind, Condition::Kind::And);
    EXPECT_EQ(until.condition.parts[1].parts[1].kind, Condition::Kind::Not);
    EXPECT_EQ(until.condition.parts[1].parts[1].parts[0].kind, Condition::Kind::Truthy);
    EXPECT_EQ(until.condition.text, "A.x == 1 or B.y and not C.z");
}

TEST(Parse, ComparisonWithAnotherAddressOrNull) {
    auto e = std::get<cmd::Expect>(ParseOne("expect A.best == B.score").body);
    // An unquoted B.score is kept as a reference, while null is kept as a literal with no
    // reference set, so check reference before reading literal.
    ASSERT_TRUE(e.comparison.expected.reference.has_value());
    EXPECT_EQ(e.comparison.expected.reference->typeName, "B");
    auto n = std::get<cmd::Expect>(ParseOne("expect A.target != null").body);
    EXPECT_FALSE(n.comparison.expected.reference.has_value());
    EXPECT_TRUE(n.comparison.expected.literal.IsNull());
}

struct BadScript {
    std::string line;
    std::string message;  // a fragment
    // Counted from 1 within the line. For a line that ends too soon it is one past the last
    // character: wait has four, so its missing seconds are at 5.
    int column;
};

void PrintTo(const BadScript& c, std::ostream* os) {
    *os << '[' << c.line << ']';
}

class RejectsMalformedLines : public ::testing::TestWithParam<BadScript> {};

TEST_P(RejectsMalformedLines, WithLineAndColumn) {
    const BadScript& c = GetParam();
    // Line 2 of the file, after a good line, so the reported line is checked too.
    Script s = ParseScript("wait 1\n" + c.line + "\n", "t.scenario");
    // One bad line must give one error, with no follow-on errors from the rest of it; the checks
    // below also need errors[0] to exist.
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_EQ(s.errors[0].line, 2) << c.line;
    EXPECT_EQ(s.errors[0].column, c.column) << c.line << ": " << s.errors[0].message;
    EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos)
        << c.line << ": " << s.errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RejectsMalformedLines,
    ::testing::Values(
        BadScript{"jump 3", "unknown command \"jump\"", 1}, BadScript{"wait", "missing seconds", 5},
        BadScript{"wait soon", "expected seconds, got soon", 6},
        BadScript{"wait -1", "must not be negative", 6}, BadScript{"wait 1 2", "unexpected 2", 8},
        BadScript{"frames 1.5", "whole number", 8},
        BadScript{"pref set k bool 1", "int, float or string", 12},
        BadScript{"pref set k int 1.5", "whole number", 16},
        BadScript{"pref set k string plain", "in double quotes", 19},
        BadScript{"prefs wipe", "prefs takes clear", 7},
        BadScript{"expect A.b", "missing a comparison", 11},
        BadScript{"expect A.b =< 3", "expected a comparison", 12},
        BadScript{"expect A..b == 3", "is not a field name", 8},
        BadScript{"expect A[x] == 3", "is not an array index", 8},
        BadScript{"expect A#k.b == 3", "not an instance number", 8},
        BadScript{"expect count A == 1.5", "whole number", 19},
        BadScript{"expect log nothing", "in double quotes", 12},
        BadScript{"until A.b == 1", "missing a value (the last number", 14},
        BadScript{"until A.b == 1 soon", "ends with a timeout", 16},
        BadScript{"until 5", "a condition and a timeout", 7},
        BadScript{"call A.B(", "missing )", 10},
        BadScript{"call A.B(x)", "arguments are literals", 10},
        BadScript{"call A.B(1 2)", "expected , or )", 12}, BadScript{"call A.B", "missing (", 9},
        BadScript{"call Nothing()", "REF.Method(ARGS)", 6},
        BadScript{"probe jump 1", "probe takes bump, fail or mistake, got jump", 7},
        BadScript{"probe bump", "missing seconds", 11},
        BadScript{"probe bump 3601", "3601 is out of range: seconds at most 3600 s", 12},
        BadScript{"probe bump 1 2", "unexpected 2", 14},
        BadScript{"time limit 0", "more than 0 s", 12},
        BadScript{"time out 5", "time takes limit, got out", 6},
        BadScript{"net maybe", "net takes on or off", 5},
        BadScript{"key home", "key takes back", 5},
        BadScript{"clock rewind 2", "clock takes set or advance", 7},
        BadScript{"echo \"open", "unterminated string", 6}));

TEST(Parse, ReportsEveryMalformedLineOfAFile) {
    Script s = ParseScript("wait 1\njump\n# fine\nwait x\nframes 2\n", "t.scenario");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 2);
    EXPECT_EQ(s.errors[1].line, 4);
    EXPECT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].line, 5);
}

struct AddressCase {
    std::string text;
    RootKind root;
    std::string typeOrPath;
    // The number after #, or -1 when the address has none, since #0 is a valid instance.
    int instance;
    std::string objectName;
    std::vector<std::string> steps;  // "[2]" for index steps
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.text;
}

class ParsesAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ParsesAddresses, IntoRootAndSteps) {
    const AddressCase& c = GetParam();
    ParsedAddress p = ParseAddress(c.text);
    ASSERT_EQ(p.error, "") << c.text;
    const Address& a = p.address;
    EXPECT_EQ(a.root, c.root) << c.text;
    EXPECT_EQ(a.root == RootKind::Path ? a.path : a.typeName, c.typeOrPath) << c.text;
    EXPECT_EQ(a.instance, c.instance) << c.text;
    EXPECT_EQ(a.objectName, c.objectName) << c.text;
    // Flattens names and indices into one list so that a single comparison checks kind and order:
    // A.items[2].x gives items, [2], x.
    std::vector<std::string> steps;
    for (const Step& s : a.steps)
        steps.push_back(s.IsIndex() ? "[" + std::to_string(s.index) + "]" : s.name);
    EXPECT_EQ(steps, c.steps) << c.text;
}

// A path root runs up to the first dot, so /Car.transform.localPosition.z is the object /Car
// followed by three steps. A type name after the root, as in nextFlag.FlagCollectable, is stored
// as a plain name step.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsesAddresses,
    ::testing::Values(
        AddressCase{"GameManager", RootKind::Component, "GameManager", -1, "", {}},
        AddressCase{"FlagCollectable#0.nextFlag.FlagCollectable",
                    RootKind::Component,
                    "FlagCollectable",
                    0,
                    "",
                    {"nextFlag", "FlagCollectable"}},
        AddressCase{"Text@Title.color", RootKind::Component, "Text", -1, "Title", {"color"}},
        AddressCase{"A.items[2].x", RootKind::Component, "A", -1, "", {"items", "[2]", "x"}},
        AddressCase{
            "/Canvas/PausePage.active", RootKind::Path, "/Canvas/PausePage", -1, "", {"active"}},
        AddressCase{"/Car.transform.localPosition.z",
                    RootKind::Path,
                    "/Car",
                    -1,
                    "",
                    {"transform", "localPosition", "z"}},
        AddressCase{"Time.timeScale", RootKind::Time, "Time", -1, "", {"timeScale"}},
        AddressCase{"Scene.name", RootKind::Scene, "Scene", -1, "", {"name"}}));

// A bare GameManager parses but a bare Time does not, and Scene.name is accepted where the longer
// Scene.a.b is refused. An instance number and an object name cannot be combined, as A#1@B shows.
TEST(ParseAddress, RejectsHalfAddresses) {
    for (const char* bad : {"", "/", "/Canvas/", "//x", "A@", "A#1@B", "3abc", "Time", "Scene.a.b"})
        EXPECT_NE(ParseAddress(bad).error, "") << bad;
}

}  // namespace
}  // namespace td::scenario
