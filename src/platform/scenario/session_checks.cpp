// The checks of a scenario: expect in its forms, and until.

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scenario/compare.h"
#include "platform/scenario/session.h"

namespace td::scenario {
namespace {

// The stored type picks the matching `std::get`; asking for another alternative would throw
// std::bad_variant_access.
Value FromPref(const PrefValue& p) {
    switch (TypeOf(p)) {
        case PrefType::Int:
            return Value(static_cast<int>(std::get<int32_t>(p)));
        case PrefType::Float:
            return Value(std::get<float>(p));
        case PrefType::String:
            return Value(std::get<std::string>(p));
    }
    return Value();
}

// Uses the right side as written, not its value, so a comparison with another address names that
// address in the message.
std::string ComparisonText(const std::string& subject, CompareOp op, const Operand& expected) {
    return subject + " " + Spelling(op) + " " + expected.text;
}

// The first log line containing `text`, if any.
const LogLine* FindLogLine(std::string_view text) {
    // The search is an exact, case-sensitive substring match, and an empty text would match the
    // first line there is.
    for (const LogLine& line : Debug::Lines())
        if (line.text.find(text) != std::string::npos) return &line;
    return nullptr;
}

}  // namespace

Resolution Session::ResolveOrStop(const Address& address) {
    Resolution r = resolver_.Resolve(address);
    // Only the Error status stops the file. Other results that are not ok go back to the caller,
    // which counts them as a failed check with `r.message` as what was found.
    if (r.status == Resolution::Status::Error) Mistake(r.message);
    return r;
}

std::optional<Value> Session::OperandValue(const Operand& operand, std::string& absent) {
    if (!operand.reference) return operand.literal;
    // The address is read anew on each call, so an `until` comparing two addresses follows both as
    // they change from frame to frame.
    Resolution r = ResolveOrStop(*operand.reference);
    if (!r.ok()) {
        absent = r.message;
        return std::nullopt;
    }
    return r.value;
}

Session::Verdict Session::EvaluateComparison(const Comparison& c) {
    Resolution actual = ResolveOrStop(c.subject);
    std::string absent;
    // Both sides are resolved before either result is judged, so a mistake in the right-hand
    // address stops the file even when the subject is absent.
    std::optional<Value> expected = OperandValue(c.expected, absent);
    // An absent subject fails under every operator, NotEqual included: something that is not there
    // does not count as different from 5.
    if (!actual.ok()) return {false, actual.message};
    if (!expected) return {false, Describe(actual.value) + " (and " + absent + ")"};
    return {Compare(actual.value, c.op, *expected), Describe(actual.value)};
}

Session::Verdict Session::EvaluatePref(const std::string& key, CompareOp op,
                                       const Operand& expected) {
    std::string absent;
    std::optional<Value> want = OperandValue(expected, absent);
    std::optional<PrefValue> stored = PlayerPrefs::Current().Find(key);
    // A key never written fails whatever the operator, so "not equal" cannot pass by absence;
    // `ExpectMissing` and `Kind::Missing` are the checks for that.
    if (!stored) return {false, "nothing (the key was never written)"};
    Value have = FromPref(*stored);
    if (!want) return {false, Describe(have) + " (and " + absent + ")"};
    return {Compare(have, op, *want), Describe(have)};
}

Session::Verdict Session::EvaluateCount(const std::string& typeName, CompareOp op,
                                        const Operand& expected) {
    // Without this test a misspelt type could count as zero objects, and an expected count of 0
    // would pass for the wrong reason.
    if (!Registry::Get().Find(typeName))
        Mistake("unknown component \"" + typeName + "\" (not built yet, or misspelt)");
    std::string absent;
    std::optional<Value> want = OperandValue(expected, absent);
    Value have(static_cast<int>(Object::FindObjectsOfType(typeName).size()));
    if (!want) return {false, Describe(have) + " (and " + absent + ")"};
    return {Compare(have, op, *want), Describe(have)};
}

Session::Verdict Session::Evaluate(const Condition& c) {
    using Kind = Condition::Kind;
    switch (c.kind) {
        case Kind::Compare:
            return EvaluateComparison(c.compare);
        case Kind::Truthy: {
            Resolution r = ResolveOrStop(c.compare.subject);
            // Absence makes the condition false here, and does not stop the file, so `until` can
            // wait for an object that appears later.
            if (!r.ok()) return {false, r.message};
            return {IsTruthy(r.value), Describe(r.value)};
        }
        case Kind::Pref:
            return EvaluatePref(c.key, c.compare.op, c.compare.expected);
        case Kind::Missing: {
            std::optional<PrefValue> stored = PlayerPrefs::Current().Find(c.key);
            return {!stored, stored ? Describe(FromPref(*stored)) : "nothing"};
        }
        case Kind::Count:
            return EvaluateCount(c.key, c.compare.op, c.compare.expected);
        case Kind::Log: {
            const LogLine* line = FindLogLine(c.key);
            return {line != nullptr, line ? "\"" + line->text + "\"" : "no such log line"};
        }
        // Turns around absence too: if the inner comparison fails because its subject is missing,
        // the negation holds. A mistake inside still stops the file, as it is thrown and not
        // returned.
        case Kind::Not: {
            Verdict inner = Evaluate(c.parts[0]);
            return {!inner.holds, inner.got};
        }
        case Kind::And:
        case Kind::Or: {
            // There is no short circuit: every part is evaluated, so `got` can show them all, as
            // in "A -> 1; B -> 2", and a mistake in a later part surfaces even when the first
            // already settles the result. For parts true and false, `all` ends false and `any`
            // true.
            bool all = true, any = false;
            std::string got;
            for (const Condition& part : c.parts) {
                Verdict v = Evaluate(part);
                all = all && v.holds;
                any = any || v.holds;
                got += (got.empty() ? "" : "; ") + part.text + " -> " + v.got;
            }
            return {c.kind == Kind::And ? all : any, got};
        }
    }
    return {};
}

void Session::Do(const cmd::Expect& c) {
    const Comparison& cmp = c.comparison;
    Verdict v = EvaluateComparison(cmp);
    std::string what = ComparisonText(cmp.subject.text, cmp.op, cmp.expected);
    v.holds ? Pass(what) : Fail(what, v.got);
}

void Session::Do(const cmd::ExpectPref& c) {
    Verdict v = EvaluatePref(c.key, c.op, c.expected);
    std::string what = ComparisonText("pref " + c.key, c.op, c.expected);
    v.holds ? Pass(what) : Fail(what, v.got);
}

void Session::Do(const cmd::ExpectMissing& c) {
    // Presence alone decides: a key that holds 0 or an empty string was written and fails the
    // check.
    std::optional<PrefValue> stored = PlayerPrefs::Current().Find(c.key);
    std::string what = "pref " + c.key + " never written";
    stored ? Fail(what, Describe(FromPref(*stored))) : Pass(what);
}

void Session::Do(const cmd::ExpectCount& c) {
    Verdict v = EvaluateCount(c.typeName, c.op, c.expected);
    std::string what = ComparisonText("count " + c.typeName, c.op, c.expected);
    v.holds ? Pass(what) : Fail(what, v.got);
}

void Session::Do(const cmd::ExpectLog& c) {
    const LogLine* line = FindLogLine(c.text);
    // A String token is built only for its `Spelling()`, which puts the text into the message as a
    // script token.
    Token quoted;
    quoted.kind = TokenKind::String;
    quoted.text = c.text;
    if (c.present) {
        std::string what = "a log line containing " + quoted.Spelling();
        line ? Pass(what) : Fail(what, "none since the last log clear");
    } else {
        std::string what = "no log line containing " + quoted.Spelling();
        line ? Fail(what, "\"" + line->text + "\"") : Pass(what);
    }
}

void Session::Do(const cmd::Until& c) {
    // Rounds up to whole frames; the small subtraction absorbs floating-point error. A quotient of
    // 30.0000001 gives 30 frames and not 31, while 30.4 still gives 31.
    const int limit = static_cast<int>(std::ceil(c.timeout / kFrameSeconds - 1e-6));
    std::string what = c.condition.text;
    // The condition is checked before the first frame and again after each one. With a limit of 3
    // that is up to four checks and three frames; a timeout of 0 checks once and runs none.
    for (int frame = 0;; ++frame) {
        Verdict v = Evaluate(c.condition);
        if (v.holds) return Pass(what);
        if (frame >= limit)
            return Fail(what + " within " + Describe(Value(c.timeout)) + " s", v.got);
        // These frames also use up the file's own time limit; if that runs out first, `RunFrames`
        // stops the file with a mistake instead of a failed `until`.
        RunFrames(1);
    }
}

}  // namespace td::scenario
