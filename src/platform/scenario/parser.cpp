// Turns scenario text into commands. Each line is parsed on its own; every
// malformed line is reported (with its line and column), not just the first.

#include <cmath>
#include <limits>
#include <string>

#include "platform/scenario/extension.h"
#include "platform/scenario/limits.h"
#include "platform/scenario/script.h"

namespace td::scenario {
namespace {

struct LineError {
    int column;
    std::string message;
};

constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();

// Why a number literal cannot stand for a value of the game, or "".
std::string NumberRangeProblem(const Token& t) {
    if (t.isInteger && (t.number < kIntMin || t.number > kIntMax))
        return t.text + " is out of range: whole numbers are 32-bit (-2147483648 to 2147483647)";
    if (!std::isfinite(t.number) || std::fabs(t.number) > kFloatMax)
        return t.text + " is out of range: numbers are at most 3.4e38 either way";
    return "";
}

// Whole numbers are ints, the rest floats; NumberRangeProblem is "" first.
Value NumberValue(const Token& t) {
    if (t.isInteger) return Value(static_cast<int>(t.number));
    return Value(static_cast<float>(t.number));
}

std::string FormatNumber(double n) {
    std::string s = std::to_string(n);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Reads the tokens of one line from left to right; a mismatch throws
// LineError, caught once per line by ParseScript.
class LineReader {
  public:
    LineReader(const std::vector<Token>& tokens, int lineLength)
        : tokens_(tokens), end_(lineLength + 1) {}

    bool AtEnd() const { return pos_ >= tokens_.size(); }
    size_t remaining() const { return tokens_.size() - pos_; }
    const Token& Peek() const { return tokens_[pos_]; }
    // The token `offset` from the next one (-1: the one just read).
    const Token& Peek(int offset) const { return tokens_[pos_ + offset]; }
    int Column() const { return AtEnd() ? end_ : tokens_[pos_].column; }

    [[noreturn]] void Fail(std::string message) const { throw LineError{Column(), message}; }

    const Token& Next(std::string_view what) {
        if (AtEnd()) Fail("missing " + std::string(what));
        return tokens_[pos_++];
    }
    std::string Word(std::string_view what) {
        const Token& t = Next(what);
        if (t.kind != TokenKind::Word)
            Back("expected " + std::string(what) + ", got " + t.Spelling());
        return t.text;
    }
    std::string WordOrString(std::string_view what) {
        const Token& t = Next(what);
        if (t.kind == TokenKind::Number || t.kind == TokenKind::Bool) return t.text;
        if (t.kind != TokenKind::Word && t.kind != TokenKind::String)
            Back("expected " + std::string(what) + ", got " + t.Spelling());
        return t.text;
    }
    std::string String(std::string_view what) {
        const Token& t = Next(what);
        if (t.kind != TokenKind::String)
            Back("expected " + std::string(what) + " in double quotes, got " + t.Spelling());
        return t.text;
    }
    double Number(std::string_view what, bool allowNegative = false) {
        const Token& t = Next(what);
        if (t.kind != TokenKind::Number)
            Back("expected " + std::string(what) + ", got " + t.Spelling());
        if (!allowNegative && t.number < 0) Back(std::string(what) + " must not be negative");
        return t.number;
    }
    // A number within [-max, max] ([0, max] unless negatives are allowed).
    double Bounded(std::string_view what, double max, std::string_view unit,
                   bool allowNegative = false) {
        double n = Number(what, allowNegative);
        if (!(std::fabs(n) <= max))
            Back(Peek(-1).text + " is out of range: " + std::string(what) + " at most " +
                 (allowNegative ? "±" : "") + FormatNumber(max) + std::string(unit));
        return n;
    }
    double Seconds(std::string_view what = "seconds") {
        return Bounded(what, kMaxCommandSeconds, " s");
    }
    // A literal value of the game, range-checked.
    Value Literal(const Token& t) const {
        if (t.kind == TokenKind::Number) {
            std::string problem = NumberRangeProblem(t);
            if (!problem.empty()) throw LineError{t.column, problem};
            return NumberValue(t);
        }
        if (t.kind == TokenKind::String) return Value(t.text);
        if (t.kind == TokenKind::Bool) return Value(t.boolean);
        return Value();
    }
    Address Reference(std::string_view what) {
        const Token& t = Next(what);
        if (t.kind != TokenKind::Word)
            Back("expected " + std::string(what) + ", got " + t.Spelling());
        ParsedAddress parsed = ParseAddress(t.text);
        if (!parsed.error.empty()) Back(parsed.error);
        return parsed.address;
    }
    CompareOp Op() {
        const Token& t = Next("a comparison (== != < <= > >= contains)");
        static const std::pair<const char*, CompareOp> ops[] = {
            {"==", CompareOp::Equal},         {"!=", CompareOp::NotEqual},
            {"<", CompareOp::Less},           {"<=", CompareOp::LessEqual},
            {">", CompareOp::Greater},        {">=", CompareOp::GreaterEqual},
            {"contains", CompareOp::Contains}};
        if (t.kind == TokenKind::Word)
            for (auto& [spelling, op] : ops)
                if (t.text == spelling) return op;
        Back("expected a comparison (== != < <= > >= contains), got " + t.Spelling());
    }
    Operand ValueOperand() {
        const Token& t = Next("a value");
        Operand o;
        o.text = t.Spelling();
        switch (t.kind) {
            case TokenKind::Number:
            case TokenKind::String:
            case TokenKind::Bool:
                o.literal = Literal(t);
                break;
            case TokenKind::Word: {
                if (t.text == "null") break;
                ParsedAddress parsed = ParseAddress(t.text);
                if (!parsed.error.empty()) Back(parsed.error);
                o.reference = parsed.address;
                break;
            }
            default:
                Back("expected a value, got " + t.Spelling());
        }
        return o;
    }
    bool OnOff(std::string_view command) {
        std::string w = Word("on or off");
        if (w == "on") return true;
        if (w == "off") return false;
        Back(std::string(command) + " takes on or off, got " + w);
    }
    DrivingControl Control() {
        std::string w = Word("a driving control (gas brake handBrake leftBtn rightBtn)");
        for (int i = 0; i <= 4; ++i)
            if (w == Spelling(static_cast<DrivingControl>(i)))
                return static_cast<DrivingControl>(i);
        Back("unknown driving control \"" + w + "\" (gas brake handBrake leftBtn rightBtn)");
    }
    void End() {
        if (!AtEnd()) Fail("unexpected " + Peek().Spelling() + " at the end of the line");
    }
    const std::vector<Token>& tokens() const { return tokens_; }
    size_t position() const { return pos_; }

    // Reports at the token just read.
    [[noreturn]] void Back(std::string message) const {
        throw LineError{tokens_[pos_ - 1].column, message};
    }

  private:
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
    int end_;
};

std::string JoinText(const std::vector<Token>& tokens, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i].Spelling();
    }
    return out;
}

// condition := and ("or" and)* ; and := unary ("and" unary)* ;
// unary := "not" unary | atom
class ConditionReader {
  public:
    explicit ConditionReader(LineReader& r) : r_(r) {}

    Condition Or() {
        size_t from = r_.position();
        Condition first = And();
        if (r_.AtEnd() || !r_.Peek().IsWord("or")) return first;
        Condition c;
        c.kind = Condition::Kind::Or;
        c.parts.push_back(std::move(first));
        while (!r_.AtEnd() && r_.Peek().IsWord("or")) {
            r_.Next("or");
            c.parts.push_back(And());
        }
        c.text = JoinText(r_.tokens(), from, r_.position());
        return c;
    }

  private:
    Condition And() {
        size_t from = r_.position();
        Condition first = Unary();
        if (r_.AtEnd() || !r_.Peek().IsWord("and")) return first;
        Condition c;
        c.kind = Condition::Kind::And;
        c.parts.push_back(std::move(first));
        while (!r_.AtEnd() && r_.Peek().IsWord("and")) {
            r_.Next("and");
            c.parts.push_back(Unary());
        }
        c.text = JoinText(r_.tokens(), from, r_.position());
        return c;
    }
    Condition Unary() {
        size_t from = r_.position();
        Condition c;
        if (!r_.AtEnd() && r_.Peek().IsWord("not")) {
            r_.Next("not");
            if (++depth_ > kMaxConditionDepth)
                r_.Back("conditions nest at most " + std::to_string(kMaxConditionDepth) + " deep");
            c.kind = Condition::Kind::Not;
            c.parts.push_back(Unary());
            --depth_;
        } else {
            c = Atom();
        }
        c.text = JoinText(r_.tokens(), from, r_.position());
        return c;
    }
    bool OpAhead() const {
        if (r_.AtEnd() || r_.Peek().kind != TokenKind::Word) return false;
        const std::string& t = r_.Peek().text;
        return t == "==" || t == "!=" || t == "<" || t == "<=" || t == ">" || t == ">=" ||
               t == "contains";
    }
    Condition Atom() {
        Condition c;
        if (r_.AtEnd()) r_.Fail("missing a condition");
        const Token& head = r_.Peek();
        if (head.IsWord("pref")) {
            r_.Next("pref");
            c.kind = Condition::Kind::Pref;
            c.key = r_.WordOrString("a preference key");
            c.compare.op = r_.Op();
            c.compare.expected = r_.ValueOperand();
        } else if (head.IsWord("missing")) {
            r_.Next("missing");
            c.kind = Condition::Kind::Missing;
            c.key = r_.WordOrString("a preference key");
        } else if (head.IsWord("count")) {
            r_.Next("count");
            c.kind = Condition::Kind::Count;
            c.key = r_.Word("a component type");
            c.compare.op = r_.Op();
            c.compare.expected = r_.ValueOperand();
        } else if (head.IsWord("log")) {
            r_.Next("log");
            c.kind = Condition::Kind::Log;
            c.key = r_.String("the log text");
        } else {
            c.compare.subject = r_.Reference("an address");
            if (OpAhead()) {
                c.kind = Condition::Kind::Compare;
                c.compare.op = r_.Op();
                c.compare.expected = r_.ValueOperand();
            } else {
                c.kind = Condition::Kind::Truthy;
            }
        }
        return c;
    }

    LineReader& r_;
    int depth_ = 0;
};

CommandBody ParseExpect(LineReader& r) {
    if (r.AtEnd()) r.Fail("missing what to expect");
    const Token& head = r.Peek();
    if (head.IsWord("pref")) {
        r.Next("pref");
        cmd::ExpectPref e;
        e.key = r.WordOrString("a preference key");
        e.op = r.Op();
        e.expected = r.ValueOperand();
        return e;
    }
    if (head.IsWord("missing")) {
        r.Next("missing");
        return cmd::ExpectMissing{r.WordOrString("a preference key")};
    }
    if (head.IsWord("count")) {
        r.Next("count");
        cmd::ExpectCount e;
        e.typeName = r.Word("a component type");
        e.op = r.Op();
        e.expected = r.ValueOperand();
        if (!e.expected.reference && !e.expected.literal.Is<int>())
            r.Back("expect count compares with a whole number");
        return e;
    }
    if (head.IsWord("log") || head.IsWord("nolog")) {
        bool present = r.Next("log").text == "log";
        return cmd::ExpectLog{r.String("the log text"), present};
    }
    cmd::Expect e;
    e.comparison.subject = r.Reference("an address");
    e.comparison.op = r.Op();
    e.comparison.expected = r.ValueOperand();
    return e;
}

CommandBody ParseCall(LineReader& r) {
    const Token& t = r.Next("REF.Method(ARGS)");
    if (t.kind != TokenKind::Word) r.Back("expected REF.Method(ARGS), got " + t.Spelling());
    size_t dot = t.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.text.size())
        throw LineError{t.column, "expected REF.Method(ARGS), got " + t.text};
    cmd::Call c;
    ParsedAddress target = ParseAddress(t.text.substr(0, dot));
    if (!target.error.empty()) throw LineError{t.column, target.error};
    c.target = target.address;
    c.method = t.text.substr(dot + 1);
    const Token& open = r.Next("(");
    if (open.kind != TokenKind::OpenParen) r.Back("expected ( after the method name");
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

CommandBody ParseCommand(LineReader& r) {
    std::string name = r.Word("a command");
    auto second = [&](std::initializer_list<const char*> allowed) {
        std::string w = r.Word("what to do");
        for (const char* a : allowed)
            if (w == a) return w;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : " or ") + a;
        r.Back(name + " takes " + list + ", got " + w);
    };
    if (name == "pref") {
        second({"set"});
        cmd::PrefSet p;
        p.key = r.WordOrString("a preference key");
        std::string type = r.Word("int, float or string");
        if (type == "int") {
            p.type = PrefType::Int;
            double v = r.Number("an int value", true);
            if (v != std::floor(v)) r.Back("an int preference needs a whole number");
            if (!(v >= kIntMin && v <= kIntMax))
                r.Back(r.Peek(-1).text +
                       " is out of range: an int preference is 32-bit (-2147483648 to "
                       "2147483647)");
            p.value = Value(static_cast<int>(v));
        } else if (type == "float") {
            p.type = PrefType::Float;
            double v = r.Number("a float value", true);
            if (!(std::fabs(v) <= kFloatMax))
                r.Back(r.Peek(-1).text + " is out of range: a float preference is at most 3.4e38");
            p.value = Value(static_cast<float>(v));
        } else if (type == "string") {
            p.type = PrefType::String;
            p.value = Value(r.String("a string value"));
        } else {
            r.Back("preference type is int, float or string, got " + type);
        }
        return p;
    }
    if (name == "prefs") {
        second({"clear"});
        return cmd::PrefsClear{};
    }
    if (name == "start") return cmd::Start{};
    if (name == "load") return cmd::Load{r.WordOrString("a scene name")};
    if (name == "wait") return cmd::Wait{r.Seconds()};
    if (name == "frames") {
        double n = r.Bounded("a frame count", kMaxFrames, " frames");
        if (n != std::floor(n)) r.Back("frames takes a whole number");
        return cmd::Frames{static_cast<int>(n)};
    }
    if (name == "until") {
        // The timeout is the last token; everything before it is the condition.
        if (r.remaining() < 2) r.Fail("until takes a condition and a timeout in seconds");
        const Token& last = r.tokens().back();
        if (last.kind != TokenKind::Number || last.number < 0)
            throw LineError{last.column,
                            "until ends with a timeout in seconds, got " + last.Spelling()};
        if (!(last.number <= kMaxCommandSeconds))
            throw LineError{last.column, last.text + " is out of range: the timeout at most " +
                                             FormatNumber(kMaxCommandSeconds) + " s"};
        std::vector<Token> head(r.tokens().begin() + static_cast<long>(r.position()),
                                r.tokens().end() - 1);
        LineReader inner(head, last.column - 1);
        Condition condition;
        try {
            condition = ConditionReader(inner).Or();
            inner.End();
        } catch (LineError& e) {
            e.message += " (the last number of an until line is its timeout)";
            throw;
        }
        while (!r.AtEnd()) r.Next("");
        return cmd::Until{std::move(condition), last.number};
    }
    if (name == "call") return ParseCall(r);
    if (name == "set") {
        cmd::Set s;
        s.target = r.Reference("an address");
        s.value = r.ValueOperand();
        return s;
    }
    if (name == "expect") return ParseExpect(r);
    if (name == "log") {
        second({"clear"});
        return cmd::LogClear{};
    }
    if (name == "click") return cmd::Click{r.Reference("a button path or address")};
    if (name == "press") return cmd::Press{r.Control()};
    if (name == "release") return cmd::Release{r.Control()};
    if (name == "hold") {
        DrivingControl c = r.Control();
        return cmd::Hold{c, r.Seconds()};
    }
    if (name == "key") {
        second({"back"});
        return cmd::KeyBack{};
    }
    if (name == "clock") {
        if (second({"set", "advance"}) == "set") return cmd::ClockSet{r.String("a date-time")};
        return cmd::ClockAdvance{r.Bounded("hours", kMaxClockHours, " h", true)};
    }
    if (name == "time") {
        second({"limit"});
        double limit = r.Bounded("the time limit", kMaxTimeLimit, " s");
        if (limit <= 0) r.Back("the time limit must be more than 0 s");
        return cmd::TimeLimit{limit};
    }
    if (name == "net") return cmd::Net{r.OnOff("net")};
    if (name == "autopilot") return cmd::Autopilot{r.OnOff("autopilot")};
    if (name == "echo") {
        std::string text = JoinText(r.tokens(), r.position(), r.tokens().size());
        if (r.remaining() == 1 && r.Peek().kind == TokenKind::String) text = r.Peek().text;
        while (!r.AtEnd()) r.Next("");
        return cmd::Echo{text};
    }
    if (name == "serve" || name == "ads" || FindCommand(name)) {
        cmd::Extension e{name, {}};
        while (!r.AtEnd()) e.args.push_back(r.Next(""));
        return e;
    }
    throw LineError{1, "unknown command \"" + name + "\""};
}

}  // namespace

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

const char* Spelling(DrivingControl control) {
    switch (control) {
        case DrivingControl::Gas:
            return "gas";
        case DrivingControl::Brake:
            return "brake";
        case DrivingControl::HandBrake:
            return "handBrake";
        case DrivingControl::LeftBtn:
            return "leftBtn";
        case DrivingControl::RightBtn:
            return "rightBtn";
    }
    return "?";
}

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
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        TokenizedLine tokenized = TokenizeLine(line);
        if (!tokenized.error.empty()) {
            script.errors.push_back({lineNumber, tokenized.errorColumn, tokenized.error});
            continue;
        }
        if (tokenized.tokens.empty()) continue;
        LineReader reader(tokenized.tokens, static_cast<int>(line.size()));
        try {
            Command command;
            command.line = lineNumber;
            command.source = std::string(line);
            command.body = ParseCommand(reader);
            reader.End();
            if (auto* limit = std::get_if<cmd::TimeLimit>(&command.body)) {
                // One limit for the whole file, wherever it is written.
                if (script.timeLimit) throw LineError{1, "the file sets its time limit twice"};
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
