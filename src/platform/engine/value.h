#pragma once
// Value: what crosses the reflection boundary. A field read by name, a method
// argument from a scenario line or a button binding, a message parameter.
// References to objects and components are held as Refs (ref.h), so a Value
// kept past its target's destruction reads as null.

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Component;
class Transform;

struct Value {
    using List = std::vector<Value>;
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec3, Vec4,
                                 Ref<GameObject>, Ref<Component>, List>;
    Storage data;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(double v) : data(static_cast<float>(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(Vec3 v) : data(v) {}
    Value(Vec4 v) : data(v) {}
    Value(GameObject* v) : data(Ref<GameObject>(v)) {}
    Value(Component* v) : data(Ref<Component>(v)) {}
    Value(Ref<GameObject> v) : data(v) {}
    Value(Ref<Component> v) : data(v) {}
    Value(List v) : data(std::move(v)) {}

    // No value, or a reference that reads as empty (its target destroyed).
    bool IsNull() const;
    bool IsReference() const { return Is<Ref<GameObject>>() || Is<Ref<Component>>(); }
    // What a reference names, null when it names nothing (any more): the
    // object (a component's own object), the component. Reads never warn.
    GameObject* AsObject() const;
    Component* AsComponent() const;
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(data);
    }
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&data);
    }

    // Lenient numeric views: an int reads as a float and the other way round
    // (rounded to nearest, ties to even), a bool as 0 or 1.
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    // Human-readable form for messages ("3", "0.25", "\"text\"", "1 0 0 1").
    std::string ToString() const;
};

}  // namespace td
