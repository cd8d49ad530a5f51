#pragma once
// Button: an interface element that runs its click listeners when a player
// presses and releases it. Its listeners are code (std::function, added at
// run time) and bindings by name (a target component and one of its
// registered methods, set by the scene), the bindings running first. A
// binding, or a listener added with an owner, is skipped once its component
// is destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/value.h"
#include "platform/ui/pointer.h"

namespace td {

class GameObject;

class ClickEvent {
  public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint32_t;

    ListenerId AddListener(Listener listener);
    // A listener that goes with `owner`: never called once it is destroyed.
    ListenerId AddListener(Component& owner, Listener listener);
    void RemoveListener(ListenerId id);
    // Removes the run-time listeners; scene bindings stay, as they do for
    // the engines whose scenes this game's were modelled on.
    void RemoveAllListeners();

    // Calls `method` (registered for the target's type) on `target`.
    void AddBinding(Component& target, std::string method, Value::List args = {});
    // Calls "Type.Method" on the component of that type on `target`, found
    // when the click happens.
    void AddBinding(GameObject& target, std::string_view typeAndMethod, Value::List args = {});
    // Removes the bindings calling `method` on `target`; false when none did.
    bool RemoveBinding(const Component& target, std::string_view method);
    int bindingCount() const { return static_cast<int>(bindings_.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs the bindings, then the listeners, each in the order added. A
    // listener may add or remove listeners; changes take effect next click.
    void Invoke();

  private:
    struct Binding {
        Ref<Component> component;  // set for component bindings
        Ref<GameObject> object;    // set for "Type.Method" bindings
        std::string typeName;
        std::string method;
        Value::List args;
    };
    void Call(const Binding& b);

    std::vector<Binding> bindings_;
    struct CodeListener {
        ListenerId id;
        Listener call;
        Ref<Component> owner;
        bool owned;  // false: no owner, always called
    };
    std::vector<CodeListener> listeners_;
    ListenerId nextId_ = 1;
};

// How the renderer tints a button's graphic.
enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Component, public IPointerHandler {
  public:
    bool interactable = true;
    ClickEvent onClick;

    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    ButtonState state() const;
    Color tint() const;
    bool pressed() const { return pressCount_ > 0; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override { pressCount_ = 0; }

  private:
    int pressCount_ = 0;  // pointers holding it (multi-touch)
};

}  // namespace td
