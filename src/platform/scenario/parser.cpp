// Turns scenario text into commands. Each line is parsed on its own; every
// malformed line is reported (with its line and column), not just the first.
//
// The runner's own commands are one table: the command word (and the second
// word of two-word commands), the kinds of its arguments, checked in order
// with the bounds of limits.h, and what the line becomes. Words the table
// lacks are looked up among the commands other libraries register
// (extension.h), whose arguments are checked the same way.

#include <cmath>
#include <limits>
#include <string>

#include "platform/scenario/extension.h"
#include "platform/scenario/forms.h"
#include "platform/scenario/limits.h"
#include "platform/scenario/line_reader.h"
#include "platform/scenario/script.h"

namespace td::scenario {
namespace {

using Build = CommandBody (*)(const CommandArgs& a, LineReader& r);

// Rows may share a word, as the two "clock" rows do. ParseCommand looks at the first row to decide
// whether a second word is read, so rows that share a word must all have a `sub`.
struct RunnerCommand {
    std::string_view word;
    std::string_view sub;  // the second word ("pref set"); "" when none
    std::vector<ArgSpec> args;
    Build build;  // the reader stands at a Rest argument, or at the end
};

// The key and the type are already checked when this runs. The value is still unread because its
// kind depends on the type, so it is taken from the reader here.
CommandBody PrefSet(const CommandArgs& a, LineReader& r) {
    constexpr double kIntMin = std::numeric_limits<int>::min();
    constexpr double kIntMax = std::numeric_limits<int>::max();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    cmd::PrefSet p;
    p.key = a.Text(0);
    switch (a.Choice(1)) {
        // The numbers are positions in the "int", "float", "string" list of the table row, so
        // reordering that list changes what these cases mean.
        case 0: {
            p.type = PrefType::Int;
            double v = r.Number("an int value", true);
            if (v != std::floor(v)) r.Back("an int preference needs a whole number");
            // This must come before the cast, since converting a double outside the int range is
            // undefined. 2147483648 is whole and passes the test above, but is refused here.
            if (!(v >= kIntMin && v <= kIntMax))
                r.Back(r.tokens()[r.position() - 1].text +
                       " is out of range: an int preference is 32-bit (-2147483648 to "
                       "2147483647)");
            p.value = Value(static_cast<int>(v));
            break;
        }
        case 1: {
            p.type = PrefType::Float;
            double v = r.Number("a float value", true);
            // Written as a negated `<=` so that a NaN, which fails every comparison, is refused
            // along with values such as 1e39. The cast below is then within the range of float.
            if (!(std::fabs(v) <= kFloatMax))
                r.Back(r.tokens()[r.position() - 1].text +
                       " is out of range: a float preference is at most 3.4e38");
            p.value = Value(static_cast<float>(v));
            break;
        }
        default:
            p.type = PrefType::String;
            p.value = Value(r.String("a string value"));
    }
    return p;
}

// Reads the target and method from one word, then an opening parenthesis, then literals separated
// by commas. Only literals are accepted as arguments, so nothing in the game is looked up while
// parsing.
CommandBody ParseCall(LineReader& r) {
    const Token& t = r.Next("REF.Method(ARGS)");
    if (t.kind != TokenKind::Word) r.Back("expected REF.Method(ARGS), got " + t.Spelling());
    // The last dot separates the method because the address before it may contain dots itself:
    // "Shop.panel.Open" gives the target "Shop.panel" and the method "Open". A missing dot, or one
    // at either end, leaves one half empty and is refused.
    size_t dot = t.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.text.size())
        throw LineError{t.column, "expected REF.Method(ARGS), got " + t.text};
    cmd::Call c;
    ParsedAddress target = ParseAddress(t.text.substr(0, dot));
    // ParseAddress reports a bad address in its result, so it is turned into a LineError here to
    // reach ParseScript like the other mistakes on the line.
    if (!target.error.empty()) throw LineError{t.column, target.error};
    c.target = target.address;
    c.method = t.text.substr(dot + 1);
    const Token& open = r.Next("(");
    if (open.kind != TokenKind::OpenParen) r.Back("expected ( after the method name");
    // False only until the first comma. It lets "()" close an empty list, while in "(1,)" the
    // closing parenthesis falls through to the switch and is reported as a bad argument.
    bool needArgument = false;
    while (true) {
        const Token& a = r.Next(")");
        if (a.kind == TokenKind::CloseParen && !needArgument) break;
        switch (a.kind) {
            case TokenKind::Number:
            case TokenKind::String:
            case TokenKind::Bool:
                c.args.push_back(r.Literal(a));
                break;
            default:
                // null arrives as a plain word rather than a literal token, so it is recognised by
                // its spelling and passed as an empty Value.
                if (a.IsWord("null")) {
                    c.args.push_back(Value());
                    break;
                }
                throw LineError{a.column,
                                "arguments are literals (numbers, strings, true, "
                                "false, null), got " +
                                    a.Spelling()};
        }
        const Token& sep = r.Next(")");
        if (sep.kind == TokenKind::CloseParen) break;
        if (sep.kind != TokenKind::Comma) throw LineError{sep.column, "expected , or )"};
        needArgument = true;
    }
    return c;
}

// A single quoted string gives its own text; several tokens, or one that is not a string, are put
// together by JoinText. The loop takes the whole line, so nothing is left over when ParseScript
// calls End.
CommandBody Echo(const CommandArgs&, LineReader& r) {
    std::vector<Token> words;
    while (!r.AtEnd()) words.push_back(r.Next(""));
    if (words.size() == 1 && words[0].kind == TokenKind::String) return cmd::Echo{words[0].text};
    return cmd::Echo{JoinText(words, 0, words.size())};
}

// The table row gives the upper bound, kMaxTimeLimit; the requirement that the limit be above zero
// is checked here.
CommandBody TimeLimit(const CommandArgs& a, LineReader& r) {
    if (a.Number(0) <= 0) r.Back("the time limit must be more than 0 s");
    return cmd::TimeLimit{a.Number(0)};
}

// The table is built on the first call and is not changed afterwards. ParseCommand keeps pointers
// to its rows, which stay valid for that reason.
const std::vector<RunnerCommand>& RunnerCommands() {
    using A = const CommandArgs&;
    using R = LineReader&;
    static const std::vector<RunnerCommand> table = {
        {"pref",
         "set",
         {arg::Name("a preference key"), arg::Choice("a type", {"int", "float", "string"}),
          arg::Rest("the value")},
         PrefSet},
        {"prefs", "clear", {}, [](A, R) -> CommandBody { return cmd::PrefsClear{}; }},
        {"start", "", {}, [](A, R) -> CommandBody { return cmd::Start{}; }},
        {"restart", "", {}, [](A, R) -> CommandBody { return cmd::Restart{}; }},
        {"load",
         "",
         {arg::Name("a scene name")},
         [](A a, R) -> CommandBody { return cmd::Load{a.Text(0)}; }},
        {"wait",
         "",
         {arg::Seconds()},
         [](A a, R) -> CommandBody { return cmd::Wait{a.Number(0)}; }},
        {"frames",
         "",
         {arg::Whole("a frame count", kMaxFrames, " frames")},
         [](A a, R) -> CommandBody { return cmd::Frames{static_cast<int>(a.Number(0))}; }},
        {"until",
         "",
         {arg::Rest("a condition and a timeout")},
         [](A, R r) { return ParseUntil(r); }},
        {"call", "", {arg::Rest("REF.Method(ARGS)")}, [](A, R r) { return ParseCall(r); }},
        {"set",
         "",
         {arg::Address("an address"), arg::Operand("a value")},
         [](A a, R) -> CommandBody {
             return cmd::Set{a.args[0].reference, a.args[1].operand};
         }},
        {"expect", "", {arg::Rest("what to expect")}, [](A, R r) { return ParseExpect(r); }},
        {"log", "clear", {}, [](A, R) -> CommandBody { return cmd::LogClear{}; }},
        {"click",
         "",
         {arg::Address("a button path or address")},
         [](A a, R) -> CommandBody { return cmd::Click{a.args[0].reference}; }},
        {"key", "back", {}, [](A, R) -> CommandBody { return cmd::KeyBack{}; }},
        {"clock",
         "set",
         {arg::String("a date-time")},
         [](A a, R) -> CommandBody { return cmd::ClockSet{a.Text(0)}; }},
        {"clock",
         "advance",
         {arg::Number("hours", kMaxClockHours, " h", true)},
         [](A a, R) -> CommandBody { return cmd::ClockAdvance{a.Number(0)}; }},
        {"net",
         "",
         {arg::OnOff()},
         [](A a, R) -> CommandBody { return cmd::Net{a.Choice(0) == 0}; }},
        {"serve",
         "",
         {arg::Name("a folder of remote files")},
         [](A a, R) -> CommandBody { return cmd::Serve{a.Text(0)}; }},
        {"time", "limit", {arg::Number("the time limit", kMaxTimeLimit, " s")}, TimeLimit},
        {"echo", "", {arg::Rest("text")}, Echo},
    };
    return table;
}

// Words of libraries above the runner, and what a file using one while that
// library is not linked is told.
struct NotBuilt {
    std::string_view word;
    const char* message;
};
// Reached only after the runner's table and the registered commands have both failed to match, so
// an entry stops mattering once a library registers its word.
constexpr NotBuilt kNotBuilt[] = {
    {"ads", "ads is not built yet: the simulated ad networks come with the framework"},
    {"press", "press is not built yet: the driving controls come with the vehicle package"},
    {"release", "release is not built yet: the driving controls come with the vehicle package"},
    {"hold", "hold is not built yet: the driving controls come with the vehicle package"},
    {"autopilot", "autopilot is not built yet: it comes with the vehicle package"},
};

// The runner's own words are tried first, so a registered command with the same word would not be
// reached. What remains is either a known word of an absent library or an unknown command.
CommandBody ParseCommand(LineReader& r) {
    std::string name = r.Word("a command");
    std::vector<const RunnerCommand*> forms;
    for (const RunnerCommand& c : RunnerCommands())
        if (c.word == name) forms.push_back(&c);
    if (!forms.empty()) {
        const RunnerCommand* form = forms.front();
        if (!form->sub.empty()) {
            std::string sub = r.Word("what to do");
            form = nullptr;
            std::string subs;
            // The loop picks the matching row and also gathers the second words for the message:
            // "clock reset" is answered with "clock takes set or advance, got reset".
            for (const RunnerCommand* f : forms) {
                if (f->sub == sub) form = f;
                subs += std::string(subs.empty() ? "" : " or ") + std::string(f->sub);
            }
            // The code below dereferences `form`, so it depends on Back not returning.
            if (!form) r.Back(name + " takes " + subs + ", got " + sub);
        }
        CommandArgs args = r.Read(name, form->args, false);
        return form->build(args, r);
    }
    if (const CommandSpec* spec = FindCommand(name))
        return cmd::Extension{name, spec, r.Read(name, spec->args, true), ""};
    // Such a line still parses: it becomes an Extension with a null spec and the message. The
    // remaining tokens are read off first so that the End call in ParseScript finds nothing left.
    for (const NotBuilt& n : kNotBuilt)
        if (n.word == name) {
            while (!r.AtEnd()) r.Next("");
            return cmd::Extension{name, nullptr, {}, n.message};
        }
    throw LineError{1, "unknown command \"" + name + "\""};
}

}  // namespace

// Compares the first word only, so "pref" counts without its "set". Registered extension words and
// those of kNotBuilt do not count.
bool IsRunnerCommand(std::string_view word) {
    for (const RunnerCommand& c : RunnerCommands())
        if (c.word == word) return true;
    return false;
}

const char* Spelling(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
        case CompareOp::Contains:
            return "contains";
    }
    return "?";
}

// The result may hold both commands and errors, because lines that parse are kept even when others
// fail. A caller must look at `errors` before treating `commands` as the complete file.
Script ParseScript(std::string_view text, std::string fileName) {
    Script script;
    script.fileName = std::move(fileName);
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Files with CRLF line ends leave a carriage return here, since the split is on the
        // newline alone.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        TokenizedLine tokenized = TokenizeLine(line);
        if (!tokenized.error.empty()) {
            script.errors.push_back({lineNumber, tokenized.errorColumn, tokenized.error});
            continue;
        }
        // Blank lines produce no command but have already been counted, so later line numbers
        // still match the file.
        if (tokenized.tokens.empty()) continue;
        LineReader reader(tokenized.tokens, static_cast<int>(line.size()));
        try {
            Command command;
            command.line = lineNumber;
            command.source = std::string(line);
            command.body = ParseCommand(reader);
            // End runs before the command is stored, so a line it throws on adds an error and no
            // command.
            reader.End();
            if (auto* limit = std::get_if<cmd::TimeLimit>(&command.body)) {
                // One limit for the whole file, wherever it is written.
                if (script.timeLimit) throw LineError{1, "the file sets its time limit twice"};
                // Only the first limit gets here. A second one throws above, so it is listed as an
                // error, is not stored as a command, and leaves the first value in place.
                script.timeLimit = limit->seconds;
            }
            script.commands.push_back(std::move(command));
        } catch (const LineError& e) {
            script.errors.push_back({lineNumber, e.column, e.message});
        }
    }
    return script;
}

}  // namespace td::scenario
