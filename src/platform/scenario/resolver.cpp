/*
 * Walks an address from its root to a value, one step at a time. Time and Scene roots answer at
 * once; a path or component root gives a starting value, and Resolve then chooses a step function
 * by what the current value holds. Each step yields a Resolution that replaces the current one,
 * and the first that is not Ok ends the walk. Writers for vector parts and array elements wrap the
 * writer of the value they came from, so setting an inner place writes the whole outer value back.
 * Writers refer to live objects and components, so a Resolution must not outlive them.
 */
#include "platform/scenario/resolver.h"

#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/scenario/compare.h"

namespace td::scenario {
namespace {

using Status = Resolution::Status;
using Writer = std::function<bool(const Value&)>;

// Leaving out the writer makes the place read-only. The steps below it test for an empty writer
// before wrapping it, so parts of a read-only value are read-only too.
Resolution Ok(Value v, Writer write = {}) {
    Resolution r;
    r.value = std::move(v);
    r.write = std::move(write);
    return r;
}
Resolution Absent(std::string message) {
    Resolution r;
    r.status = Status::Absent;
    r.message = std::move(message);
    return r;
}
Resolution Error(std::string message) {
    Resolution r;
    r.status = Status::Error;
    r.message = std::move(message);
    return r;
}

// The pseudo-fields that read an interface widget on the object; the first
// component offering a registered field of that name answers, the named
// widget type first.
struct WidgetField {
    std::string_view field;
    std::array<std::string_view, 2> preferred;
};
// An empty second name is skipped. For "color" the order matters: on an object with both a Text
// and an Image offering that field, the Text's colour is the one read and written.
constexpr WidgetField kWidgetFields[] = {
    {"text", {"Text", ""}},
    {"color", {"Text", "Image"}},
    {"fillAmount", {"Image", ""}},
    {"interactable", {"Button", ""}},
};

// A static field is read and written with a null target. The writer keeps the component pointer
// and a reference to the FieldInfo, so it needs both alive; whether the value's type fits is left
// to `f.set`.
Resolution ComponentField(Component& c, const FieldInfo& f) {
    Component* target = f.isStatic ? nullptr : &c;
    return Ok(f.get(target), [target, &f](const Value& v) { return f.set(target, v); });
}

// Two passes over the components: first the preferred types by name, then whichever comes first
// with the field. Preferred names must match exactly, so a type derived from Text is found only in
// the second pass.
Resolution WidgetOnObject(GameObject& g, const WidgetField& wf) {
    const Registry& registry = Registry::Get();
    auto offers = [&](Component& c, std::string_view typeName) -> const FieldInfo* {
        const TypeInfo* t = registry.Of(c);
        if (!t || (!typeName.empty() && t->name != typeName)) return nullptr;
        return t->FindField(wf.field);
    };
    for (std::string_view preferred : wf.preferred) {
        if (preferred.empty()) continue;
        for (auto& c : g.components())
            if (const FieldInfo* f = offers(*c, preferred)) return ComponentField(*c, *f);
    }
    for (auto& c : g.components())
        if (const FieldInfo* f = offers(*c, "")) return ComponentField(*c, *f);
    return Absent("object \"" + g.name + "\" has no component with ." + std::string(wf.field));
}

Resolution ComponentOfType(GameObject& g, const TypeInfo& type) {
    for (auto& c : g.components())
        if (type.IsInstance(*c)) return Ok(Value(c.get()));
    return Absent("object \"" + g.name + "\" has no " + type.name);
}

// `parent` is the writer of the whole vector. When it is empty, the axis can be read but not
// written.
Resolution Vec3Field(Vec3 v, std::string_view name, const Writer& parent) {
    int i = name == "x" ? 0 : name == "y" ? 1 : name == "z" ? 2 : -1;
    if (i < 0) return Error("a vector has .x, .y and .z, not ." + std::string(name));
    Writer write;
    // One axis is written by sending back a whole vector: with (1, 2, 3), writing 5 to .y passes
    // (1, 5, 3) to the parent. The other axes are those seen at resolution, so a change made in
    // between is overwritten.
    if (parent)
        write = [v, i, parent](const Value& x) {
            if (!x.Is<float>() && !x.Is<int>()) return false;
            Vec3 copy = v;
            copy[i] = x.AsFloat();
            return parent(Value(copy));
        };
    return Ok(Value(v[i]), write);
}

Resolution Vec4Field(Vec4 v, std::string_view name, const Writer& parent) {
    // Both rows share one index, so .a and .w name the same fourth component.
    static constexpr std::string_view names[2][4] = {{"x", "y", "z", "w"}, {"r", "g", "b", "a"}};
    int i = -1;
    for (int k = 0; k < 4; ++k)
        if (name == names[0][k] || name == names[1][k]) i = k;
    if (i < 0) return Error("a colour has .r .g .b .a (or .x .y .z .w), not ." + std::string(name));
    Writer write;
    if (parent)
        write = [v, i, parent](const Value& x) {
            if (!x.Is<float>() && !x.Is<int>()) return false;
            Vec4 copy = v;
            copy[i] = x.AsFloat();
            return parent(Value(copy));
        };
    return Ok(Value(v[i]), write);
}

// Fixed names are tried first, then the widget fields, then component types, so a component type
// called "name" or "text" could not be reached as a step. The writers here check the type of the
// value and return false without changing anything if it is wrong.
Resolution ObjectStep(GameObject& g, std::string_view name) {
    if (name == "active")
        return Ok(Value(g.activeSelf()), [&g](const Value& v) {
            if (!v.Is<bool>()) return false;
            g.SetActive(*v.Get<bool>());
            return true;
        });
    if (name == "activeInHierarchy") return Ok(Value(g.activeInHierarchy()));
    if (name == "name") return Ok(Value(g.name));
    // Both names give the object itself, so "transform.localPosition" ends at the same place as
    // "localPosition".
    if (name == "gameObject" || name == "transform") return Ok(Value(&g));
    if (name == "localPosition" || name == "localScale") {
        // `place` refers to the transform's own vector, so the writer changes the object directly.
        // Vec3Field can wrap that writer, which makes "localPosition.x" settable.
        Vec3& place =
            name == "localPosition" ? g.transform().localPosition : g.transform().localScale;
        return Ok(Value(place), [&place](const Value& v) {
            if (!v.Is<Vec3>()) return false;
            place = *v.Get<Vec3>();
            return true;
        });
    }
    // On an object this means its first component. A step from a component does not get here, as
    // ComponentStep handles "enabled" for that component itself.
    if (name == "enabled") {
        if (g.components().empty()) return Absent("object \"" + g.name + "\" has no component");
        Component& c = *g.components().front();
        return Ok(Value(c.enabled()), [&c](const Value& v) {
            if (!v.Is<bool>()) return false;
            c.SetEnabled(*v.Get<bool>());
            return true;
        });
    }
    for (const WidgetField& wf : kWidgetFields)
        if (name == wf.field) return WidgetOnObject(g, wf);
    if (const TypeInfo* type = Registry::Get().Find(name)) return ComponentOfType(g, *type);
    return Error("an object has no ." + std::string(name) +
                 " (pseudo-fields: active activeInHierarchy name text color fillAmount "
                 "interactable enabled localPosition localScale gameObject transform, "
                 "or a component type)");
}

// Whether the type has a field or method named `prefix` or under it
// ("Rotation.Enable" under "Rotation").
bool HasMemberUnder(const TypeInfo& type, const std::string& prefix) {
    for (const TypeInfo* t = &type; t; t = t->base()) {
        // `rfind` from position 0 is a starts-with test. The added dot keeps "Rot" from matching
        // "Rotation.Enable".
        for (const FieldInfo& f : t->fields)
            if (f.name == prefix || f.name.rfind(prefix + ".", 0) == 0) return true;
        // Only methods under the prefix count; a method named exactly `prefix` does not make it a
        // record.
        for (const MethodInfo& m : t->methods)
            if (m.name.rfind(prefix + ".", 0) == 0) return true;
    }
    return false;
}

// A registered field wins over the pseudo-fields, so a component with its own "name" field hides
// the object's name. Names the component lacks are looked up on its object, and only an Error is
// reworded to mention both attempts.
Resolution ComponentStep(Component& c, std::string_view name) {
    const TypeInfo* type = Registry::Get().Of(c);
    if (type)
        if (const FieldInfo* f = type->FindField(name)) return ComponentField(c, *f);
    if (name == "enabled")
        return Ok(Value(c.enabled()), [&c](const Value& v) {
            if (!v.Is<bool>()) return false;
            c.SetEnabled(*v.Get<bool>());
            return true;
        });
    Resolution onObject = ObjectStep(c.gameObject(), name);
    if (onObject.status == Status::Error)
        onObject.message = std::string(type ? type->name : "this component") + " has no field \"" +
                           std::string(name) + "\", and " + onObject.message;
    return onObject;
}

// timeScale is the only one of these with a writer; the others are read-only.
Resolution TimeValue(std::string_view name) {
    if (name == "timeScale")
        return Ok(Value(Time::timeScale()), [](const Value& v) {
            if (!v.Is<float>() && !v.Is<int>()) return false;
            Time::SetTimeScale(v.AsFloat());
            return true;
        });
    if (name == "time") return Ok(Value(Time::time()));
    if (name == "unscaledTime") return Ok(Value(Time::unscaledTime()));
    if (name == "deltaTime") return Ok(Value(Time::deltaTime()));
    if (name == "unscaledDeltaTime") return Ok(Value(Time::unscaledDeltaTime()));
    if (name == "frameCount") return Ok(Value(static_cast<int>(Time::frameCount())));
    return Error("unknown engine value Time." + std::string(name) +
                 " (Time.timeScale, Time.time, Time.unscaledTime, Time.deltaTime, "
                 "Time.frameCount)");
}

}  // namespace

Resolution Resolver::Resolve(const Address& a) const {
    Resolution current;
    size_t first = 0;
    std::string soFar;

    switch (a.root) {
        case RootKind::Time:
            // Time and Scene addresses must carry at least one step, because steps[0] is read
            // without a test.
            return TimeValue(a.steps[0].name);
        case RootKind::Scene:
            if (a.steps[0].name != "name")
                return Error("unknown engine value Scene." + a.steps[0].name + " (Scene.name)");
            return Ok(Value(scene_.ActiveSceneName()));
        case RootKind::Path: {
            soFar = a.path;
            GameObject* g = scene_.FindObject(a.path);
            if (!g) return Absent("no object at " + a.path);
            current = Ok(Value(g));
            break;
        }
        case RootKind::Component: {
            soFar = a.typeName;
            const TypeInfo* type = Registry::Get().Find(a.typeName);
            if (!type)
                return Error("unknown component \"" + a.typeName +
                             "\" (not built yet, or misspelt)");
            // A static field needs no instance: `Loading.nextlevel` reads before
            // any loading scene exists.
            if (!a.steps.empty() && !a.steps[0].IsIndex()) {
                const FieldInfo* f = type->FindField(a.steps[0].name);
                // An address with an instance number or an object name asks for a particular
                // component, so it skips this shortcut and is Absent when that component is not
                // live, even for a static field.
                if (f && f->isStatic && a.instance < 0 && a.objectName.empty()) {
                    current =
                        Ok(f->get(nullptr), [f](const Value& v) { return f->set(nullptr, v); });
                    soFar += "." + a.steps[0].name;
                    // The first step has been used up by the static field, so the walk starts at
                    // the second.
                    first = 1;
                    break;
                }
            }
            std::vector<Component*> live = scene_.LiveComponents(*type);
            Component* chosen = nullptr;
            if (!a.objectName.empty()) {
                soFar += "@" + a.objectName;
                // Several objects may share the name; the first in scene order is taken.
                for (Component* c : live)
                    if (c->gameObject().name == a.objectName) {
                        chosen = c;
                        break;
                    }
                if (!chosen)
                    return Absent("no live " + a.typeName + " on an object named \"" +
                                  a.objectName + "\"");
            } else if (a.instance >= 0) {
                soFar += "#" + std::to_string(a.instance);
                // Instances count from 0, so with two live components "#2" is Absent with "only 2
                // live".
                if (static_cast<size_t>(a.instance) >= live.size())
                    return Absent("only " + std::to_string(live.size()) + " live " + a.typeName);
                chosen = live[static_cast<size_t>(a.instance)];
            } else {
                if (live.empty()) return Absent("no live " + a.typeName);
                chosen = live.front();
            }
            current = Ok(Value(chosen));
            break;
        }
    }

    for (size_t i = first; i < a.steps.size(); ++i) {
        const Step& step = a.steps[i];
        // `v` and the pointers taken from it point into `current`, so the result is built in
        // `next` and `current` is replaced only at the end of the pass.
        const Value& v = current.value;
        // Tested only when another step follows. An address that ends on a null reference resolves
        // as Ok with that null as its value.
        if (IsNullReference(v)) return Absent(soFar + " is null");
        Resolution next;
        if (step.IsIndex()) {
            auto* list = v.Get<Value::List>();
            if (!list)
                return Error(soFar + " is not an array; [" + std::to_string(step.index) +
                             "] needs one");
            if (static_cast<size_t>(step.index) >= list->size())
                return Absent(soFar + " has " + std::to_string(list->size()) + " elements, no [" +
                              std::to_string(step.index) + "]");
            Writer write;
            // An element is set by copying the list, replacing one entry and handing the whole
            // list to the parent: writing 9 to [1] of [1, 2, 3] passes on [1, 9, 3].
            if (current.write)
                write = [whole = *list, index = step.index,
                         parent = current.write](const Value& x) {
                    Value::List copy = whole;
                    copy[static_cast<size_t>(index)] = x;
                    return parent(Value(std::move(copy)));
                };
            next = Ok((*list)[static_cast<size_t>(step.index)], write);
            soFar += "[" + std::to_string(step.index) + "]";
        } else {
            std::string name = step.name;
            if (Component* c = v.AsComponent()) {
                // A record's member is the component's "record.member".
                const TypeInfo* type = Registry::Get().Of(*c);
                // Joins steps until they name a field. With a field "Rotation.Speed", the step
                // "Rotation" is no field itself, so "Speed" is appended and `i` moves past it,
                // which keeps the outer loop from visiting it again. A field with the shorter name
                // wins.
                while (type && !type->FindField(name) && i + 1 < a.steps.size() &&
                       !a.steps[i + 1].IsIndex() &&
                       HasMemberUnder(*type, name + "." + a.steps[i + 1].name)) {
                    name += "." + a.steps[++i].name;
                }
                // The name still stops at a record, which has no value of its own. Without this
                // check ComponentStep would go on to look for it among the object's pseudo-fields.
                if (type && !type->FindField(name) && HasMemberUnder(*type, name))
                    return Error(soFar + "." + name +
                                 (i + 1 < a.steps.size()
                                      ? " (a record) has no member ." + a.steps[i + 1].name
                                      : " is a record: name one of its members"));
                next = ComponentStep(*c, name);
            } else if (GameObject* g = v.AsObject()) {
                next = ObjectStep(*g, name);
            } else if (auto* p = v.Get<Vec3>()) {
                next = Vec3Field(*p, name, current.write);
            } else if (auto* q = v.Get<Vec4>()) {
                next = Vec4Field(*q, name, current.write);
            } else if (auto* list = v.Get<Value::List>()) {
                if (name != "count") return Error("an array has .count and [i], not ." + name);
                next = Ok(Value(static_cast<int>(list->size())));
            } else {
                return Error(soFar + " is " + (v.Is<std::string>() ? "a text" : "a number") +
                             " and has no ." + name);
            }
            soFar += "." + name;
        }
        if (!next.ok()) {
            // Errors get the path walked so far in front. Absent messages are passed on as they
            // are.
            if (next.status == Status::Error) next.message = soFar + ": " + next.message;
            return next;
        }
        // The writer moves along with the value and becomes the parent writer for the next step.
        current = std::move(next);
    }
    return current;
}

}  // namespace td::scenario
