/*
 * Turns the tokens of one line into checked values, from left to right. Next alone moves the
 * position, and it does so before the caller has checked the token's kind; that is why mismatches
 * are reported through Back, at the token just read, while a missing token is reported through
 * Fail, at the end column. Read drives the same readers from a command's ArgSpecs. An error leaves
 * as an exception and the position is not rewound.
 */
#include "platform/scenario/line_reader.h"

#include <cmath>
#include <limits>

namespace td::scenario {
namespace {

// The limits are held as doubles, which represent every 32-bit integer exactly, so a number can be
// compared before it is cast.
constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();

// Why a number literal cannot stand for a value of the game, or "".
std::string NumberRangeProblem(const Token& t) {
    // Has to come before the cast in Literal, since converting an out-of-range double to int is
    // undefined. An integer such as 3000000000 is refused rather than turned into a float.
    if (t.isInteger && (t.number < kIntMin || t.number > kIntMax))
        return t.text + " is out of range: whole numbers are 32-bit (-2147483648 to 2147483647)";
    if (!std::isfinite(t.number) || std::fabs(t.number) > kFloatMax)
        return t.text + " is out of range: numbers are at most 3.4e38 either way";
    return "";
}

std::string ChoiceList(const std::vector<std::string>& choices) {
    std::string out;
    for (size_t i = 0; i < choices.size(); ++i) {
        // Two choices read "on or off", three read "a, b or c".
        if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
        out += choices[i];
    }
    return out;
}

}  // namespace

std::string FormatNumber(double n) {
    // to_string writes six decimals, so 3600 starts as "3600.000000", loses its zeros to become
    // "3600." and then the point. The point stops the trimming before it reaches the zeros of the
    // whole part.
    std::string s = std::to_string(n);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string JoinText(const std::vector<Token>& tokens, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i].Spelling();
    }
    return out;
}

// The reference points into the caller's token vector, so it stays good after further reads but
// not beyond that vector's life.
const Token& LineReader::Next(std::string_view what) {
    if (AtEnd()) Fail("missing " + std::string(what));
    return tokens_[pos_++];
}

std::string LineReader::Word(std::string_view what) {
    const Token& t = Next(what);
    if (t.kind != TokenKind::Word) Back("expected " + std::string(what) + ", got " + t.Spelling());
    return t.text;
}

std::string LineReader::WordOrString(std::string_view what) {
    const Token& t = Next(what);
    // A bare number or boolean is accepted through its text, so a key such as 2024 needs no
    // quotes.
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Bool) return t.text;
    if (t.kind != TokenKind::Word && t.kind != TokenKind::String)
        Back("expected " + std::string(what) + ", got " + t.Spelling());
    return t.text;
}

std::string LineReader::String(std::string_view what) {
    const Token& t = Next(what);
    if (t.kind != TokenKind::String)
        Back("expected " + std::string(what) + " in double quotes, got " + t.Spelling());
    return t.text;
}

double LineReader::Number(std::string_view what, bool allowNegative) {
    const Token& t = Next(what);
    if (t.kind != TokenKind::Number)
        Back("expected " + std::string(what) + ", got " + t.Spelling());
    if (!allowNegative && t.number < 0) Back(std::string(what) + " must not be negative");
    return t.number;
}

double LineReader::Bounded(std::string_view what, double max, std::string_view unit,
                           bool allowNegative) {
    double n = Number(what, allowNegative);
    // The negated comparison also refuses NaN, and the bound itself passes. For an unsigned
    // argument Number has already turned negatives away, so the absolute value matters only for
    // signed ones.
    if (!(std::fabs(n) <= max))
        Back(tokens_[pos_ - 1].text + " is out of range: " + std::string(what) + " at most " +
             (allowNegative ? "±" : "") + FormatNumber(max) + std::string(unit));
    return n;
}

Address LineReader::Reference(std::string_view what) {
    const Token& t = Next(what);
    if (t.kind != TokenKind::Word) Back("expected " + std::string(what) + ", got " + t.Spelling());
    ParsedAddress parsed = ParseAddress(t.text);
    // ParseAddress hands its error back as text; Back turns it into a LineError at the address's
    // column.
    if (!parsed.error.empty()) Back(parsed.error);
    return parsed.address;
}

CompareOp LineReader::Op() {
    const Token& t = Next("a comparison (== != < <= > >= contains)");
    static const std::pair<const char*, CompareOp> ops[] = {
        {"==", CompareOp::Equal},         {"!=", CompareOp::NotEqual},
        {"<", CompareOp::Less},           {"<=", CompareOp::LessEqual},
        {">", CompareOp::Greater},        {">=", CompareOp::GreaterEqual},
        {"contains", CompareOp::Contains}};
    // Only a bare word can be an operator; a quoted one falls through to the error.
    if (t.kind == TokenKind::Word)
        for (auto& [spelling, op] : ops)
            if (t.text == spelling) return op;
    Back("expected a comparison (== != < <= > >= contains), got " + t.Spelling());
}

Value LineReader::Literal(const Token& t) const {
    if (t.kind == TokenKind::Number) {
        std::string problem = NumberRangeProblem(t);
        // Thrown with the token's own column instead of through Back, because the token passed in
        // need not be the one last read.
        if (!problem.empty()) throw LineError{t.column, problem};
        // Whole numbers are ints, the rest floats.
        if (t.isInteger) return Value(static_cast<int>(t.number));
        return Value(static_cast<float>(t.number));
    }
    if (t.kind == TokenKind::String) return Value(t.text);
    if (t.kind == TokenKind::Bool) return Value(t.boolean);
    return Value();
}

Operand LineReader::ValueOperand() {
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
            // A bare `null` leaves both the literal and the reference as constructed, whereas a
            // quoted "null" is an ordinary string.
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

void LineReader::End() const {
    if (!AtEnd()) Fail("unexpected " + Peek().Spelling() + " at the end of the line");
}

// Produces one Arg per spec, in order, and stops at the first Rest, so specs after it are ignored.
// Too few tokens fail in Next; surplus ones stay unread, and the caller needs End to reject them.
CommandArgs LineReader::Read(std::string_view command, const std::vector<ArgSpec>& specs,
                             bool takeRest) {
    using Kind = ArgSpec::Kind;
    CommandArgs out;
    for (const ArgSpec& spec : specs) {
        if (spec.kind == Kind::Rest) {
            if (!takeRest) break;
            while (!AtEnd()) out.rest.push_back(Next(""));
            break;
        }
        CommandArgs::Arg a;
        switch (spec.kind) {
            case Kind::Word:
                // Called for its check alone; the result is dropped because the token itself is
                // stored after the switch.
                Word(spec.what);
                break;
            case Kind::Name:
                WordOrString(spec.what);
                break;
            case Kind::String:
                String(spec.what);
                break;
            case Kind::Number:
                Bounded(spec.what, spec.max, spec.unit, spec.isSigned);
                break;
            case Kind::Whole: {
                double n = Bounded(spec.what, spec.max, spec.unit);
                // Runs after the range check. 3 equals its floor and passes, 2.5 does not.
                if (n != std::floor(n)) Back(std::string(command) + " takes a whole number");
                break;
            }
            case Kind::Choice: {
                std::string w = Word(spec.what + " (" + ChoiceList(spec.choices) + ")");
                // Matching is exact, including case, and stops at the first hit, so a.choice is
                // the lowest matching index.
                for (size_t i = 0; i < spec.choices.size() && a.choice < 0; ++i)
                    if (w == spec.choices[i]) a.choice = static_cast<int>(i);
                if (a.choice < 0)
                    Back(std::string(command) + " takes " + ChoiceList(spec.choices) + ", got " +
                         w);
                break;
            }
            case Kind::Address:
                a.reference = Reference(spec.what);
                break;
            case Kind::Operand:
                a.operand = ValueOperand();
                break;
            case Kind::Rest:
                break;
        }
        // Relies on each kind above consuming exactly one token. A kind that read two would keep
        // only its last one here.
        a.token = tokens_[pos_ - 1];
        out.args.push_back(std::move(a));
    }
    return out;
}

}  // namespace td::scenario
