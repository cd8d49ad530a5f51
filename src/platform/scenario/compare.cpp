/*
 * Compares two Values for a scenario condition, tests one for truth, and writes one out as text.
 * Compare splits by operator: `contains` searches a string or a list, == and != go through Equal,
 * and the ordering operators take only two numbers or two strings. Kinds that cannot be compared
 * make a condition false, except !=, which then holds. Describe serves messages and also supplies
 * the text when a number is looked for inside a string.
 */
#include "platform/scenario/compare.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace td::scenario {
namespace {

// Bools count as 1 and 0, so `true` equals 1; callers for whom a bool must not act as a number
// test for it themselves.
std::optional<double> AsNumber(const Value& v) {
    if (auto* i = v.Get<int>()) return *i;
    if (auto* f = v.Get<float>()) return *f;
    if (auto* b = v.Get<bool>()) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

// The object a reference stands for, so a component and its object compare equal.
std::optional<const GameObject*> AsObject(const Value& v) {
    if (v.IsReference()) return v.AsObject();  // null once destroyed
    return std::nullopt;
}

// A string counts as a vector when every word in it is a whole number text: "1 0.5 2" gives three
// floats. "1,2,3" is refused because parsing stops at the comma, and a blank string gives nullopt
// rather than an empty vector.
std::optional<std::vector<float>> AsVector(const Value& v) {
    if (auto* p = v.Get<Vec3>()) return std::vector<float>{p->x, p->y, p->z};
    if (auto* p = v.Get<Vec4>()) return std::vector<float>{p->x, p->y, p->z, p->w};
    if (auto* s = v.Get<std::string>()) {
        std::vector<float> out;
        std::istringstream in(*s);
        std::string word;
        while (in >> word) {
            float f = 0;
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), f);
            if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
            out.push_back(f);
        }
        if (out.empty()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

// Numbers within kNumberTolerance are one value to every operator: if a exceeds b by half the
// tolerance, ==, <= and >= hold, while !=, < and > do not. This keeps < and == from both being
// true.
bool Ordered(double a, double b, CompareOp op) {
    bool equal = std::fabs(a - b) <= kNumberTolerance;
    switch (op) {
        case CompareOp::Equal:
            return equal;
        case CompareOp::NotEqual:
            return !equal;
        case CompareOp::Less:
            return a < b && !equal;
        case CompareOp::LessEqual:
            return a < b || equal;
        case CompareOp::Greater:
            return a > b && !equal;
        case CompareOp::GreaterEqual:
            return a > b || equal;
        case CompareOp::Contains:
            return false;
    }
    return false;
}

// No tolerance here. Strings are ordered character by character, so "10" comes before "9".
template <class T>
bool OrderedExact(const T& a, const T& b, CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return a != b;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
        case CompareOp::Contains:
            return false;
    }
    return false;
}

// Equality for ==, != and `contains` on arrays; nullopt when the two kinds
// of value cannot be compared at all.
std::optional<bool> Equal(const Value& a, const Value& b) {
    // Null is settled before the kinds are examined, so it equals only another null and never
    // yields nullopt.
    if (IsNullReference(b)) return IsNullReference(a);
    if (IsNullReference(a)) return false;
    if (a.Is<bool>() && b.Is<bool>()) return *a.Get<bool>() == *b.Get<bool>();
    if (auto x = AsNumber(a)) {
        if (auto y = AsNumber(b)) return Ordered(*x, *y, CompareOp::Equal);
        return std::nullopt;
    }
    if (a.Is<std::string>()) {
        if (b.Is<std::string>()) return *a.Get<std::string>() == *b.Get<std::string>();
        return std::nullopt;
    }
    if (a.Is<Vec3>() || a.Is<Vec4>()) {
        // The right side may be a string, so a Vec3 of 1, 2, 3 equals "1 2 3". A different number
        // of components is unequal, not incomparable.
        auto x = AsVector(a), y = AsVector(b);
        if (!x || !y) return std::nullopt;
        if (x->size() != y->size()) return false;
        float tolerance = a.Is<Vec4>() ? kColorTolerance : kNumberTolerance;
        for (size_t i = 0; i < x->size(); ++i)
            if (std::fabs((*x)[i] - (*y)[i]) > tolerance) return false;
        return true;
    }
    if (auto x = AsObject(a)) {
        if (auto y = AsObject(b)) return *x == *y;
        return std::nullopt;
    }
    if (auto* x = a.Get<Value::List>()) {
        auto* y = b.Get<Value::List>();
        if (!y) return std::nullopt;
        if (x->size() != y->size()) return false;
        // Elements that cannot be compared give nullopt, which is also != true, so a single such
        // pair makes the lists unequal.
        for (size_t i = 0; i < x->size(); ++i)
            if (Equal((*x)[i], (*y)[i]) != true) return false;
        return true;
    }
    return std::nullopt;
}

std::string FormatFloat(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

}  // namespace

bool IsNullReference(const Value& v) {
    return v.IsNull();  // a reference to a destroyed object included
}

bool Compare(const Value& actual, CompareOp op, const Value& expected) {
    if (op == CompareOp::Contains) {
        if (auto* s = actual.Get<std::string>()) {
            if (auto* t = expected.Get<std::string>()) return s->find(*t) != std::string::npos;
            // A number is searched for as its text, so "Wave 12" contains 12, and also 1. Bools
            // are excluded because AsNumber would let them through.
            if (AsNumber(expected) && !expected.Is<bool>())
                return s->find(Describe(expected)) != std::string::npos;
            return false;
        }
        if (auto* list = actual.Get<Value::List>()) {
            for (const Value& e : *list)
                if (Equal(e, expected) == true) return true;
        }
        return false;
    }
    if (op == CompareOp::Equal || op == CompareOp::NotEqual) {
        std::optional<bool> eq = Equal(actual, expected);
        // Values of unrelated kinds are unequal, never an accidental pass of ==.
        bool same = eq.value_or(false);
        return op == CompareOp::Equal ? same : !same;
    }
    // Bools have no order here; without this line AsNumber would make `false < true` hold.
    if (actual.Is<bool>() || expected.Is<bool>()) return false;
    if (auto x = AsNumber(actual)) {
        if (auto y = AsNumber(expected)) return Ordered(*x, *y, op);
        return false;
    }
    auto* s = actual.Get<std::string>();
    auto* t = expected.Get<std::string>();
    if (s && t) return OrderedExact(*s, *t, op);
    return false;
}

bool IsTruthy(const Value& v) {
    if (IsNullReference(v)) return false;
    if (auto* b = v.Get<bool>()) return *b;
    // Exact, unlike Compare: a tiny value that equals 0 within the tolerance is still true.
    if (auto n = AsNumber(v)) return *n != 0;
    if (auto* s = v.Get<std::string>()) return !s->empty();
    if (auto* l = v.Get<Value::List>()) return !l->empty();
    // Vectors and live references end here, so even a zero vector is true.
    return true;
}

std::string Describe(const Value& v) {
    if (IsNullReference(v)) return "null";
    if (auto* b = v.Get<bool>()) return *b ? "true" : "false";
    if (auto* i = v.Get<int>()) return std::to_string(*i);
    if (auto* f = v.Get<float>()) return FormatFloat(*f);
    // Strings must be handled before AsVector, which would take text such as "1 2 3" for a vector.
    if (auto* s = v.Get<std::string>()) {
        Token t;
        t.kind = TokenKind::String;
        t.text = *s;
        return t.Spelling();
    }
    // Written in the form AsVector reads back: a Vec3 of 1, 2.5, 0 becomes "1 2.5 0", quotes
    // included.
    if (auto vec = AsVector(v)) {
        std::string out;
        for (float f : *vec) out += (out.empty() ? "" : " ") + FormatFloat(f);
        return "\"" + out + "\"";
    }
    // Tried before AsObject, which also answers for a component and would lose its type name.
    if (Component* c = v.AsComponent()) {
        const TypeInfo* type = Registry::Get().Of(*c);
        return std::string(type ? type->name : "component") + " on \"" + c->gameObject().name +
               "\"";
    }
    if (GameObject* g = v.AsObject()) return "object \"" + g->name + "\"";
    if (auto* l = v.Get<Value::List>()) {
        std::string out = "[";
        for (size_t i = 0; i < l->size(); ++i) out += (i ? ", " : "") + Describe((*l)[i]);
        return out + "]";
    }
    return "?";
}

}  // namespace td::scenario
