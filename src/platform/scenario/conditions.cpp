// The free forms of the scenario language: conditions (for `until`), the
// `expect` forms and `until` itself.

#include "platform/scenario/forms.h"
#include "platform/scenario/limits.h"

namespace td::scenario {
namespace {

// condition := and ("or" and)* ; and := unary ("and" unary)* ;
// unary := "not" unary | atom
class ConditionReader {
  public:
    explicit ConditionReader(LineReader& r) : r_(r) {}

    // A lone term comes back as it is, without an Or node around it. Because each part is read by
    // And, `a and b or c` becomes an Or whose parts are the And of a and b, then c.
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
        // The text is rebuilt from the tokens this call consumed, so the group and each of its
        // parts carry their own spelling.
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
    // Recurses once per `not`, so `not not x` is a Not holding a Not. The depth counts open
    // nesting only: `not a and not b` never goes above 1. With the limit at 32, the 33rd nested
    // `not` throws, which bounds the recursion a line can cause.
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
    // Looks without consuming, so Atom can tell a bare address from a comparison. A quoted "==" is
    // a String token and does not count.
    bool OpAhead() const {
        if (r_.AtEnd() || r_.Peek().kind != TokenKind::Word) return false;
        const std::string& t = r_.Peek().text;
        return t == "==" || t == "!=" || t == "<" || t == "<=" || t == ">" || t == ">=" ||
               t == "contains";
    }
    // The four keywords are tested before addresses, so a condition starting with one of them is
    // never read as an address. The text is left empty here because Unary fills it in.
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
                // Whatever follows the address stays unread: `and` or `or` is picked up by the
                // callers, and anything else is rejected by End in ParseUntil.
                c.kind = Condition::Kind::Truthy;
            }
        }
        return c;
    }

    LineReader& r_;
    int depth_ = 0;
};

}  // namespace

// Reads a single expectation, without `and`, `or` or `not`. Unlike Atom, it demands an operator
// after an address. Tokens after the form are left for the caller.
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
        // A literal can be checked now, so `== 2.5` stops here, while the value behind an address
        // is not known until the scenario runs and is let through.
        if (!e.expected.reference && !e.expected.literal.Is<int>())
            r.Back("expect count compares with a whole number");
        return e;
    }
    if (head.IsWord("log") || head.IsWord("nolog")) {
        // The argument of Next only serves its end-of-line message, which cannot occur here. The
        // word it returns decides the flag: `log` gives true, `nolog` false.
        bool present = r.Next("log").text == "log";
        return cmd::ExpectLog{r.String("the log text"), present};
    }
    cmd::Expect e;
    e.comparison.subject = r.Reference("an address");
    e.comparison.op = r.Op();
    e.comparison.expected = r.ValueOperand();
    return e;
}

// Checks the timeout first, then parses the tokens before it with a second reader. If the timeout
// is forgotten, as in `until count T == 5`, the 5 is taken as the timeout and the condition fails
// for want of a value, hence the hint added to its errors.
CommandBody ParseUntil(LineReader& r) {
    // The timeout is the last token; everything before it is the condition.
    if (r.remaining() < 2) r.Fail("until takes a condition and a timeout in seconds");
    const Token& last = r.tokens().back();
    if (last.kind != TokenKind::Number || last.number < 0)
        throw LineError{last.column,
                        "until ends with a timeout in seconds, got " + last.Spelling()};
    // Written as a negated comparison so that NaN is refused too; exactly 3600 passes.
    if (!(last.number <= kMaxCommandSeconds))
        throw LineError{last.column, last.text + " is out of range: the timeout at most " +
                                         FormatNumber(kMaxCommandSeconds) + " s"};
    // This copy must outlive inner, which keeps a reference to the vector. It starts at the
    // current position, so tokens already read from r are left out.
    std::vector<Token> head(r.tokens().begin() + static_cast<long>(r.position()),
                            r.tokens().end() - 1);
    // The reader puts its end column one past the length given, so a "missing" error in the
    // condition points at the timeout token.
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
    // The outer reader is drained first because inner worked on a copy; otherwise the condition
    // and timeout would still look unread to End.
    return cmd::Until{std::move(condition), last.number};
}

}  // namespace td::scenario
