#pragma once
// A parsed scenario file: one Command per non-empty line, checked for shape
// before anything runs, so a malformed line fails the file without side
// effects.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/value.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/address.h"
#include "platform/scenario/extension.h"
#include "platform/scenario/token.h"

namespace td::scenario {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };
const char* Spelling(CompareOp op);

struct Comparison {
    Address subject;
    CompareOp op = CompareOp::Equal;
    Operand expected;
};

// Conditions of `until`: comparisons and the other `expect` forms, joined
// with and / or / not.
struct Condition {
    enum class Kind { Compare, Truthy, Pref, Missing, Count, Log, And, Or, Not };
    Kind kind = Kind::Compare;
    Comparison compare;            // Compare (subject, op, expected); Truthy (subject)
    std::string key;               // Pref, Missing: the key; Count: the type; Log: the text
    std::vector<Condition> parts;  // And, Or (two or more), Not (one)
    std::string text;              // as written
};

namespace cmd {
struct PrefSet {
    std::string key;
    PrefType type;
    Value value;
};
struct PrefsClear {};
struct Start {};
struct Restart {};
struct Load {
    std::string scene;
};
struct Wait {
    double seconds;
};
struct Frames {
    int count;
};
struct Until {
    Condition condition;
    double timeout;
};
struct Call {
    Address target;
    std::string method;
    Value::List args;
};
struct Set {
    Address target;
    Operand value;
};
struct Expect {
    Comparison comparison;
};
struct ExpectPref {
    std::string key;
    CompareOp op;
    Operand expected;
};
struct ExpectMissing {
    std::string key;
};
struct ExpectCount {
    std::string typeName;
    CompareOp op;
    Operand expected;
};
struct ExpectLog {
    std::string text;
    bool present;
};
struct LogClear {};
struct Click {
    Address target;
};
struct KeyBack {};
struct ClockSet {
    std::string stamp;
};
struct ClockAdvance {
    double hours;
};
struct Net {
    bool on;
};
// `serve DIR`: the remote files from a loopback server on DIR.
struct Serve {
    std::string folder;
};
struct Echo {
    std::string text;
};
// `time limit SECONDS`: the simulated time the whole file may run.
struct TimeLimit {
    double seconds;
};
// A command provided by a library above the runner (extension.h), its
// arguments checked; or one whose library is not built (`spec` null), which
// stops the file when it is reached.
struct Extension {
    std::string name;
    const CommandSpec* spec = nullptr;
    CommandArgs args;
    std::string notBuilt;  // no spec: what the file is told
};
}  // namespace cmd

using CommandBody =
    std::variant<cmd::PrefSet, cmd::PrefsClear, cmd::Start, cmd::Restart, cmd::Load, cmd::Wait, cmd::Frames,
                 cmd::Until, cmd::Call, cmd::Set, cmd::Expect, cmd::ExpectPref, cmd::ExpectMissing,
                 cmd::ExpectCount, cmd::ExpectLog, cmd::LogClear, cmd::Click, cmd::KeyBack,
                 cmd::ClockSet, cmd::ClockAdvance, cmd::Net, cmd::Serve, cmd::Echo, cmd::TimeLimit,
                 cmd::Extension>;

struct Command {
    int line = 0;
    std::string source;  // the line as written, for --verbose
    CommandBody body;
};

struct SyntaxError {
    int line = 0;
    int column = 0;
    std::string message;
};

struct Script {
    std::string fileName;
    std::vector<Command> commands;
    std::vector<SyntaxError> errors;  // every malformed line, in order
    std::optional<double> timeLimit;  // `time limit`; kDefaultTimeLimit otherwise
};

Script ParseScript(std::string_view text, std::string fileName);

}  // namespace td::scenario
