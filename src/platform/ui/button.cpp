/*
 * Stores what a click runs and works out how a button looks. ClickEvent keeps bindings and code
 * listeners in separate lists; Invoke runs the bindings through Call, which finds the target at
 * that moment, and then the listeners. Button counts the pointers holding it, and state and tint
 * are derived from that count and interactable on each request, so there is no stored state to
 * keep in step.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {

ClickEvent::ListenerId ClickEvent::AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener), {}, false});
    return id;
}

// The owned flag is needed because an empty owner reference alone could not tell a listener
// without an owner from one whose owner was destroyed.
ClickEvent::ListenerId ClickEvent::AddListener(Component& owner, Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener), Ref<Component>(owner), true});
    return id;
}

void ClickEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const CodeListener& l) { return l.id == id; });
}

// nextId_ is not reset, so an id kept from before the clearing does not match a listener added
// later.
void ClickEvent::RemoveAllListeners() {
    listeners_.clear();
}

// typeName stays empty, which is how Call and RemoveBinding recognise a binding to one particular
// component.
void ClickEvent::AddBinding(Component& target, std::string method, Value::List args) {
    Binding b;
    b.component = &target;
    b.method = std::move(method);
    b.args = std::move(args);
    bindings_.push_back(std::move(b));
}

void ClickEvent::AddBinding(GameObject& target, std::string_view typeAndMethod, Value::List args) {
    Binding b;
    b.object = &target;
    // Splits at the first dot: "Door.Open" gives type Door and method Open. Without a dot the
    // error is logged and nothing is added; whether the type exists is not checked until the
    // click.
    const size_t dot = typeAndMethod.find('.');
    if (dot == std::string_view::npos) {
        Debug::LogError("button binding \"" + std::string(typeAndMethod) +
                        "\" is not of the form Type.Method");
        return;
    }
    b.typeName = std::string(typeAndMethod.substr(0, dot));
    b.method = std::string(typeAndMethod.substr(dot + 1));
    b.args = std::move(args);
    bindings_.push_back(std::move(b));
}

bool ClickEvent::RemoveBinding(const Component& target, std::string_view method) {
    const size_t before = bindings_.size();
    std::erase_if(bindings_, [&](const Binding& b) {
        if (b.method != method) return false;
        if (b.typeName.empty()) return b.component == &target;
        // A binding by name records no particular component, so it matches if target sits on the
        // bound object and is an instance of the named type.
        if (b.object == &target.gameObject()) {
            const TypeInfo* type = Registry::Get().Find(b.typeName);
            return type && type->IsInstance(target);
        }
        return false;
    });
    return bindings_.size() != before;
}

void ClickEvent::Call(const Binding& b) {
    Component* target = nullptr;
    if (b.typeName.empty()) {
        target = b.component.Peek();
        if (!target) {
            Debug::LogWarning("button binding: the target of " + b.method +
                              " was destroyed; skipped");
            return;
        }
    } else {
        GameObject* object = b.object.Peek();
        target = object ? object->GetComponent(b.typeName) : nullptr;
        if (!target) {
            Debug::LogError("button binding: no " + b.typeName + " on " +
                            (object ? object->name : std::string("(none)")) + " for " + b.method);
            return;
        }
    }
    if (!target->CallMethod(b.method, b.args))
        Debug::LogError("button binding: " + target->gameObject().name + " cannot call " +
                        b.method);
}

void ClickEvent::Invoke() {
    // Listeners can change the lists (a click that shows a page whose
    // handlers add listeners): walk copies' indices over the counts at entry.
    const size_t bindingCount = bindings_.size();
    for (size_t i = 0; i < bindingCount && i < bindings_.size(); ++i) {
        // Copied because the call may grow or shrink bindings_ and so invalidate a reference into
        // it; the listener below is copied for the same reason.
        const Binding b = bindings_[i];
        Call(b);
    }
    // Counted after the bindings have run, so listeners added by a binding are included.
    const size_t listenerCount = listeners_.size();
    for (size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
        const CodeListener& entry = listeners_[i];
        if (entry.owned && entry.owner == nullptr) continue;
        Listener l = entry.call;
        if (l) l();
    }
}

ButtonState Button::state() const {
    // Disabled wins over Pressed, even while a pointer is still held down.
    if (!interactable) return ButtonState::Disabled;
    return pressed() ? ButtonState::Pressed : ButtonState::Normal;
}

Color Button::tint() const {
    switch (state()) {
        case ButtonState::Normal:
            return normalColor;
        case ButtonState::Pressed:
            return pressedColor;
        case ButtonState::Disabled:
            return disabledColor;
    }
    return normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable) ++pressCount_;
}

void Button::OnPointerUp(const PointerEvent&) {
    // Not tied to interactable, so a press counted before the button was disabled is still
    // released. The test keeps the count from going negative when the press was ignored or
    // OnDisable has already zeroed it.
    if (pressCount_ > 0) --pressCount_;
}

TD_REGISTER_COMPONENT(Button) {
    type.Field("interactable", &Button::interactable);
    type.Field("normalColor", &Button::normalColor);
    type.Field("pressedColor", &Button::pressedColor);
    type.Field("disabledColor", &Button::disabledColor);
    type.Property("pressed", &Button::pressed);
}

}  // namespace td
