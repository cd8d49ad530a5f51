/*
 * Converts a Value's stored alternative to the type a caller asks for, or to text. The As methods
 * test the alternatives in turn and fall back to null, false or zero when none fits, so a mismatch
 * raises no error. References are looked up through Peek on each call, so the answer can change
 * once the target is destroyed.
 */
#include "platform/engine/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace td {
namespace {

std::string FormatFloat(float f) {
    // Shortest text that reads back as the same float.
    char buf[32];
    // 0.25 prints as 0.2 with one digit, which reads back differently, and as 0.25 with two, which
    // ends the loop. Nine digits are enough for a finite float; NaN equals nothing, so it runs
    // through all nine and keeps the last text.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

}  // namespace

bool Value::IsNull() const {
    if (Is<std::monostate>()) return true;
    if (auto* g = Get<Ref<GameObject>>()) return !g->Peek();
    if (auto* c = Get<Ref<Component>>()) return !c->Peek();
    // Zero, false, an empty string and an empty list are values, not null.
    return false;
}

GameObject* Value::AsObject() const {
    if (auto* g = Get<Ref<GameObject>>()) return g->Peek();
    if (Component* c = AsComponent()) return &c->gameObject();
    return nullptr;
}

Component* Value::AsComponent() const {
    if (auto* c = Get<Ref<Component>>()) return c->Peek();
    return nullptr;
}

bool Value::AsBool() const {
    if (auto* b = Get<bool>()) return *b;
    if (auto* i = Get<int>()) return *i != 0;
    if (auto* f = Get<float>()) return *f != 0.0f;
    // The match is exact: "True" and "1" read as false.
    if (auto* s = Get<std::string>()) return *s == "true";
    if (IsReference()) return !IsNull();
    return false;
}

int Value::AsInt() const {
    if (auto* i = Get<int>()) return *i;
    if (auto* f = Get<float>()) {
        // NaN and infinity have no int value, and casting them would be undefined.
        if (!std::isfinite(*f)) return 0;
        // nearbyint follows the default rounding mode: nearest, ties to even.
        double r = std::nearbyint(static_cast<double>(*f));
        // The limits are compared in double, which holds them exactly where float cannot. 3e9
        // gives 2147483647.
        if (r > 2147483647.0) return 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int.
        if (r < -2147483648.0) return -2147483647 - 1;
        return static_cast<int>(r);
    }
    if (auto* b = Get<bool>()) return *b ? 1 : 0;
    if (auto* s = Get<std::string>()) {
        char* end = nullptr;
        long v = std::strtol(s->c_str(), &end, 10);
        // An unmoved end means no digits were found: "abc" gives 0, while "12abc" gives 12.
        return end != s->c_str() ? static_cast<int>(v) : 0;
    }
    return 0;
}

float Value::AsFloat() const {
    if (auto* f = Get<float>()) return *f;
    if (auto* i = Get<int>()) return static_cast<float>(*i);
    if (auto* b = Get<bool>()) return *b ? 1.0f : 0.0f;
    if (auto* s = Get<std::string>()) return std::strtof(s->c_str(), nullptr);
    return 0.0f;
}

// Text comes back without the quotes ToString adds. An empty Value gives "", but a reference whose
// target is gone goes through ToString and gives "null".
std::string Value::AsString() const {
    if (auto* s = Get<std::string>()) return *s;
    if (Is<std::monostate>()) return "";
    return ToString();
}

std::string Value::ToString() const {
    // std::visit must be able to call this with each alternative of Storage, so a new one needs
    // its own overload.
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloat(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vec3 v) const {
            return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
        }
        std::string operator()(Vec4 v) const {
            return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z) + " " +
                   FormatFloat(v.w);
        }
        std::string operator()(const Ref<GameObject>& g) const {
            GameObject* object = g.Peek();
            return object ? object->name : "null";
        }
        std::string operator()(const Ref<Component>& c) const {
            Component* component = c.Peek();
            return component ? component->gameObject().name : "null";
        }
        std::string operator()(const List& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) {
                if (i) out += ", ";
                // Recursion formats nested lists and keeps the quotes on strings: 1 and "a" give
                // [1, "a"].
                out += list[i].ToString();
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, data);
}

}  // namespace td
