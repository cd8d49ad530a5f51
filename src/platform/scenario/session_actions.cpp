// Acting on the game as a player or a tester would: calling methods, writing
// fields, tapping buttons, the back key. (The driving controls and the
// autopilot are the vehicle package's commands: platform/vehicle_scenario/.)

#include <sstream>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/scenario/compare.h"
#include "platform/scenario/session.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace td::scenario {
namespace {

// Joins the described arguments with commas for the messages of `Call`; an empty list gives an
// empty string, so the call reads as `Method()`.
std::string DescribeArgs(const Value::List& args) {
    std::string out;
    for (const Value& a : args) out += (out.empty() ? "" : ", ") + Describe(a);
    return out;
}

// A quoted "x y z [w]" list written to a vector field.
std::optional<Value> VectorFromText(const Value& current, const Value& text) {
    // Text that yields no vector is no error here: nullopt makes `Set` hand the value on
    // unchanged, and the field's own writer accepts or refuses it. The current value decides the
    // shape, so a string field keeps "1 2 3" as text.
    auto* s = text.Get<std::string>();
    if (!s || !(current.Is<Vec3>() || current.Is<Vec4>())) return std::nullopt;
    std::istringstream in(*s);
    std::vector<float> n;
    float f = 0;
    while (in >> f) n.push_back(f);
    // The loop ends at the end of the text or at something that is no number. "1 2 3, 4" stops at
    // the comma with three numbers read, and would pass for a Vec3 without this test.
    if (!in.eof()) return std::nullopt;
    if (current.Is<Vec3>() && n.size() == 3) return Value(Vec3(n[0], n[1], n[2]));
    if (current.Is<Vec4>() && n.size() == 4) return Value(Vec4(n[0], n[1], n[2], n[3]));
    return std::nullopt;
}

}  // namespace

void Session::Do(const cmd::Call& c) {
    // A method of a record a component owns (`MyCamera.Rotation.ToggleInput()`)
    // is the component's "Rotation.ToggleInput".
    const bool onComponentOrObject =
        c.target.root == RootKind::Component || c.target.root == RootKind::Path;
    // This rewrite comes before the normal path, because the owner has to be the receiver when the
    // method is registered under the record's name. A last step that is an index has no name to
    // build such a method from.
    if (onComponentOrObject && !c.target.steps.empty() && !c.target.steps.back().IsIndex()) {
        Address owner = c.target;
        const std::string record = owner.steps.back().name;
        owner.steps.pop_back();
        // Resolves directly rather than through `ResolveOrStop`: this is only a trial, and if it
        // finds nothing the address as written is resolved below and gives the message.
        const Resolution found = resolver_.Resolve(owner);
        Component* comp = found.ok() ? found.value.AsComponent() : nullptr;
        const TypeInfo* type = comp ? Registry::Get().Of(*comp) : nullptr;
        if (type && type->FindMethod(record + "." + c.method)) {
            cmd::Call onOwner = c;
            onOwner.target = owner;
            onOwner.method = record + "." + c.method;
            // The recursion ends, since each round drops one step from the target.
            // `MyCamera.Rotation` with `ToggleInput` becomes `MyCamera` with
            // `Rotation.ToggleInput`, which the code below then finds on the component's type.
            return Do(onOwner);
        }
    }
    Resolution target = ResolveOrStop(c.target);
    std::string what = c.target.text + "." + c.method + "(" + DescribeArgs(c.args) + ")";
    // A target that is not there is a counted failure and the file goes on; a malformed or unknown
    // address has already stopped it in `ResolveOrStop`.
    if (!target.ok()) return Fail("to call " + what, target.message);

    Component* receiver = nullptr;
    const MethodInfo* method = nullptr;
    // An address that resolves but holds null also counts as a failure, so it is tested ahead of
    // the branch that stops the file for a value of the wrong kind.
    if (IsNullReference(target.value)) return Fail("to call " + what, c.target.text + " is null");
    if (Component* comp = target.value.AsComponent()) {
        receiver = comp;
        const TypeInfo* type = Registry::Get().Of(*receiver);
        method = type ? type->FindMethod(c.method) : nullptr;
        if (!method)
            Mistake(std::string(type ? type->name : "this component") + " has no method \"" +
                    c.method + "\"");
    } else if (GameObject* obj = target.value.AsObject()) {
        // On an object, the first of its components that has the method.
        for (auto& comp : obj->components()) {
            const TypeInfo* type = Registry::Get().Of(*comp);
            // The assignment inside the condition is intended: `method` stays null until a
            // component matches, and the test after the loop relies on that. When several
            // components have the method, their order in `components()` decides.
            if (type && (method = type->FindMethod(c.method))) {
                receiver = comp.get();
                break;
            }
        }
        if (!method)
            Mistake("no component of object \"" + obj->name + "\" has a method \"" + c.method +
                    "\"");
    } else {
        Mistake(c.target.text + " is " + Describe(target.value) + ", not a component or object");
    }
    // Checked before the call so that a wrong number of arguments gets its own message; a false
    // return from `call` then concerns the values themselves.
    if (method->arity != static_cast<int>(c.args.size()))
        Mistake(c.method + " takes " + std::to_string(method->arity) + " argument(s), got " +
                std::to_string(c.args.size()));
    Value result;
    if (!method->call(receiver, c.args, result))
        Mistake("the arguments (" + DescribeArgs(c.args) + ") do not fit " + c.method);
    // A call that succeeds adds nothing to the tally, as it checks nothing; its result is shown
    // only with --verbose.
    if (options_.verbose && !result.IsNull())
        out_ << Where() << ": returned " << Describe(result) << '\n';
}

void Session::Do(const cmd::Set& c) {
    Resolution target = ResolveOrStop(c.target);
    if (!target.ok()) return Fail("to set " + c.target.text, target.message);
    // A target without a writer is a mistake in the script, whatever value was meant for it, so
    // this stops the file before the value is read.
    if (!target.write) Mistake(c.target.text + " cannot be written");
    std::string absent;
    // The value may come from another address, which is read now, once; later changes there do not
    // follow into the target.
    std::optional<Value> value = OperandValue(c.value, absent);
    if (!value) return Fail("to set " + c.target.text + " to " + c.value.text, absent);
    // Only a Vec3 or Vec4 target with fitting text is converted; otherwise `value` stays as it
    // was.
    if (auto vector = VectorFromText(target.value, *value)) value = vector;
    if (!target.write(*value))
        Mistake(c.target.text + " (" + Describe(target.value) + ") does not take " +
                Describe(*value));
}

void Session::Do(const cmd::Click& c) {
    Resolution target = ResolveOrStop(c.target);
    if (!target.ok()) return Fail("a button to click at " + c.target.text, target.message);
    GameObject* object = target.value.AsObject();
    // Tested before `object`, so that a null reference is a counted failure and not the mistake
    // reported for a value of another kind.
    if (IsNullReference(target.value)) return Fail("a button to click at " + c.target.text, "null");
    if (!object) Mistake(c.target.text + " is " + Describe(target.value) + ", not a button");
    auto* button = object->GetComponent<Button>();
    if (!button)
        return Fail("a button to click at " + c.target.text,
                    "object \"" + object->name + "\" without a Button");
    auto* events = engine_->GetSystem<EventSystem>();
    if (!events) Mistake("click needs the interface event system, which is not built");
    ClickOutcome outcome = events->Click(*button);
    // A button that could not be clicked is not a failure: the tally stays as it is and only
    // --verbose tells. The effect of a click has to be checked by a later `expect`.
    if (options_.verbose && outcome != ClickOutcome::Clicked)
        out_ << Where() << ": the button is "
             << (outcome == ClickOutcome::Hidden            ? "hidden"
                 : outcome == ClickOutcome::NotInteractable ? "not interactable"
                                                            : "of no size on screen")
             << "; nothing happens\n";
}

void Session::Do(const cmd::KeyBack&) {
    // Down for exactly one frame, as a tap of the device's back key.
    Input::SetKey(KeyCode::Escape, true);
    // Going through the session's own `RunFrames` makes this frame count against the file's time
    // limit.
    RunFrames(1);
    Input::SetKey(KeyCode::Escape, false);
}

}  // namespace td::scenario
