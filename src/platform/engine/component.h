#pragma once
// Component: a piece of behaviour on a scene object. The engine calls its hooks
// in the order written down in frame_loop.h; a component never calls them on
// itself or on others.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component_hooks.h"
#include "platform/engine/handle_table.h"
#include "platform/engine/value.h"

namespace td {

class GameObject;
class Transform;
class Routine;  // platform/engine/routine.h
using RoutineId = unsigned long long;

class FrameLoop;
namespace detail {
template <class T>
struct ComponentMaker;
}

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks. Awake once when the component first becomes live;
    // OnEnable each time it becomes active and enabled; Start once before its
    // first Update; OnDisable on the way down; OnDestroy once at the end.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Timers by method name, in game time (they stand still at time scale 0).
    // The method must be registered for this component's type.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Step-wise routines; they stop when this component is destroyed or its
    // object is deactivated.
    // The body runs at once up to its first wait. Returns 0 when it finished
    // there, or when refused (the object is not live: logged as an error).
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Calls the named registered method on every component of this object
    // that has it (with `arg` when the method takes one argument); no
    // receiver is required: silently nothing when none has it.
    void SendMessage(std::string_view method, Value arg = {}) const;

    // Calls a registered method of this component by name; false when the type
    // has no such method.
    bool CallMethod(std::string_view method, const Value::List& args = {});

    // Where the engine has got with this component; only the engine
    // writes it.
    struct EngineState {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;
        bool destroyed = false;  // marked; freed at frame end
        bool destroyCalled = false;
        uint8_t hooks = kAllHooks;         // the per-frame hooks its type overrides
        unsigned long long wakeOrder = 0;  // walks run in the order of Awake
        int slots[4] = {-1, -1, -1, -1};   // places in the frame loop's hook lists
    };
    const EngineState& engineState() const { return state_; }

  private:
    // Engine bookkeeping, out of reach of components.
    friend class FrameLoop;
    friend class GameObject;
    friend class HandleTable;
    template <class T>
    friend struct detail::ComponentMaker;
    friend detail::HandleId detail::AcquireHandle(Component&);
    EngineState& state() { return state_; }
    void AttachTo(GameObject& owner) { owner_ = &owner; }
    // Also empties every Ref to the component.
    void MarkDestroyed();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    EngineState state_;
    detail::SlotLink handle_;
};

namespace detail {
// Makes a component the way the engine does, with its type's hook mask.
template <class T>
struct ComponentMaker {
    template <class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*c).state().hooks = HooksOf<T>();
        return c;
    }
};
}  // namespace detail

}  // namespace td

#include "platform/engine/game_object.h"

template <class T>
T* td::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
