#pragma once
// Scenario commands contributed by the libraries above the runner (the
// driving controls and the autopilot of the vehicle package, the simulated ad
// networks, the loopback server of the remote files). A library registers its
// command words statically, with the shape of their arguments:
//
//   TD_REGISTER_SCENARIO_COMMAND(hold, RunHold,
//                                arg::Choice("a driving control", kControls), arg::Seconds());
//
// The parser checks every line against that shape when the file is read, so a
// malformed line stops the file before anything runs, as for the runner's own
// commands; the handler gets the checked arguments. A word no linked library
// provides fails the file with exit code 2 and says that piece is not built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/resolver.h"
#include "platform/scenario/token.h"

namespace td::scenario {

// One argument of a command, read from one token (Rest: all that are left).
struct ArgSpec {
    enum class Kind {
        Word,     // a bare word
        Name,     // a word or a quoted string (a key, a scene name)
        String,   // a quoted string
        Number,   // a number within ±max (0..max unless signed)
        Whole,    // a whole number within 0..max
        Choice,   // one of `choices`
        Address,  // a scenario address (address.h)
        Operand,  // a literal, null, or an address
        Rest,     // every token to the end of the line, unchecked
    };
    Kind kind = Kind::Word;
    std::string what;  // for messages: "seconds", "a driving control"
    double max = 0;    // Number, Whole
    bool isSigned = false;
    std::vector<std::string> choices;  // Choice
    std::string unit;                  // Number, Whole: " s", " h"
};

namespace arg {
ArgSpec Word(std::string what);
ArgSpec Name(std::string what);
ArgSpec String(std::string what);
ArgSpec Number(std::string what, double max, std::string unit = "", bool isSigned = false);
ArgSpec Whole(std::string what, double max, std::string unit = "");
// 0 to the longest a command may take (limits.h).
ArgSpec Seconds(std::string what = "seconds");
ArgSpec Choice(std::string what, std::vector<std::string> choices);
ArgSpec OnOff();
ArgSpec Address(std::string what);
ArgSpec Operand(std::string what);
ArgSpec Rest(std::string what);
}  // namespace arg

// The arguments of one line, checked against the command's ArgSpecs.
struct CommandArgs {
    struct Arg {
        Token token;
        int choice = -1;    // Choice: the index in `choices`
        Address reference;  // Address
        Operand operand;    // Operand
    };
    std::vector<Arg> args;    // one per ArgSpec before a Rest
    std::vector<Token> rest;  // Rest

    const std::string& Text(size_t i) const { return args[i].token.text; }
    double Number(size_t i) const { return args[i].token.number; }
    int Choice(size_t i) const { return args[i].choice; }
};

// What a contributed command may do with the running scenario.
class ScenarioContext {
  public:
    virtual ~ScenarioContext() = default;
    // Advances the game by whole frames of 1/60 s, within the file's limits
    // (past them the file stops there, exit code 2).
    virtual void RunFrames(int count) = 0;
    virtual Resolution Resolve(const Address& address) = 0;
    // The folder of the scenario file, for relative paths in commands.
    virtual std::string scenarioFolder() const = 0;
    virtual void Print(std::string_view line) = 0;
};

// Frames of 1/60 s for a number of seconds, rounded to the nearest frame.
int FramesFor(double seconds);

struct CommandOutcome {
    enum class Kind {
        Done,
        Failed,  // a failed expectation (exit 1); `message` reads "expected ..., got ..."
        Error,   // a mistake in the line (exit 2)
    };
    Kind kind = Kind::Done;
    std::string message;

    static CommandOutcome Fail(std::string message) { return {Kind::Failed, std::move(message)}; }
    static CommandOutcome Mistake(std::string message) { return {Kind::Error, std::move(message)}; }
};

using CommandHandler =
    std::function<CommandOutcome(const CommandArgs& args, ScenarioContext& context)>;

struct CommandSpec {
    std::string word;
    std::vector<ArgSpec> args;
    CommandHandler run;
};

// False when the word is taken (by the runner itself or another library).
bool RegisterCommand(CommandSpec spec);
// Null when no linked library provides `word`.
const CommandSpec* FindCommand(std::string_view word);

}  // namespace td::scenario

// The arguments' ArgSpecs follow the handler.
#define TD_REGISTER_SCENARIO_COMMAND(word, handler, ...)            \
    [[maybe_unused]] static const bool td_scenario_command_##word = \
        ::td::scenario::RegisterCommand({#word, {__VA_ARGS__}, handler})
