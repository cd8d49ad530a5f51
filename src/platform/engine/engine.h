#pragma once
// Engine: one per run (the desktop game, a scenario file, a test case). It
// owns the scene manager, the engine systems, the timers and routines, the
// services (every piece of per-run state: clocks, input, the random sequence,
// tweens, live lists, ...), and runs frames in the order written down in
// frame_loop.h. Creating an Engine makes it Engine::Current(), so a new engine
// starts from fresh services; destroying it unloads every scene (running the
// OnDestroy hooks with itself as current), then its systems, then its
// services, and hands Current() back to the newest engine still alive. Only
// the current engine may run frames.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace td {

class Engine;
class Scene;
class SceneManager;
class FrameLoop;
class HandleTable;
class Timers;
class RoutineScheduler;

// A service that takes part in every frame (physics, tweens, UI, audio,
// render, input). Hooks run in the frame order of frame_loop.h; within one
// hook, systems run by ascending priority (SystemOrder below), ties by name.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    // After the components' FixedUpdate of each fixed step.
    virtual void OnPhysicsStep(float /*dt*/) {}
    virtual void OnTweens(float /*dt*/, float /*unscaledDt*/) {}
    virtual void OnInterface() {}
    // interpolation: 0..1 of a fixed step left over after this frame's steps.
    virtual void OnRender(float /*interpolation*/) {}
    // Before the scene's objects are destroyed by a scene change.
    virtual void OnSceneUnloading(Scene&) {}
    virtual void OnFrameEnd() {}
};

// Priorities of the systems the game links; lower runs first in every hook.
namespace SystemOrder {
inline constexpr int kInput = 0;
inline constexpr int kPhysics = 100;
inline constexpr int kVehicle = 150;
inline constexpr int kTween = 200;
inline constexpr int kAudio = 300;
inline constexpr int kInterface = 400;
inline constexpr int kRender = 500;
inline constexpr int kScenario = 600;
inline constexpr int kDefault = 1000;
}  // namespace SystemOrder

namespace detail {
std::size_t NextServiceId();
// A small number per service type, handed out on its first use in any
// engine: the index of the type's slot in every engine's service table.
// Constant-initialised, so reading it needs no guard.
template <class T>
struct ServiceKey {
    static constexpr std::size_t kUnassigned = ~std::size_t{0};
    static inline std::size_t id = kUnassigned;
};
}  // namespace detail

struct SystemRegistration {
    const char* name;
    int priority;
    std::type_index type;
    std::unique_ptr<EngineSystem> (*create)();
};
bool RegisterSystem(SystemRegistration registration);

struct EngineOptions {
    std::uint64_t randomSeed = 1;
    // Log Registry::Check() problems (once per process).
    bool checkRegistry = true;
    // Create the statically registered systems; tests of the bare loop may
    // turn this off and add their own with AddSystem.
    bool createRegisteredSystems = true;
};

class Engine {
  public:
    Engine();
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // aborts with a message when none exists
    static bool HasCurrent();

    // One frame of `realDeltaSeconds` (capped at Time::kMaximumDeltaTime).
    void RunFrame(float realDeltaSeconds);
    // Frames of `frameSeconds` until `seconds` of real time have passed.
    void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);

    SceneManager& scenes();
    Timers& timers();
    RoutineScheduler& routines();
    FrameLoop& loop();
    HandleTable& handles();  // the slots behind Ref<T>

    template <class T>
    T* GetSystem() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }
    EngineSystem* FindSystem(std::type_index type) const;
    const std::vector<EngineSystem*>& systems() const { return systemOrder_; }
    // Adds a system owned by the engine (tests, tools); runs with `priority`.
    EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system, int priority,
                            std::type_index type);
    template <class T>
    T& AddSystem(std::unique_ptr<T> system, int priority = SystemOrder::kDefault) {
        return static_cast<T&>(AddSystem(std::move(system), priority, typeid(T)));
    }

    // The engine's one instance of T (default-constructed on first use), kept
    // until the engine is destroyed: after its scenes and systems, newest
    // first, so components and systems may use services to the end. A lookup
    // is an index into a small table and allocates nothing once T exists.
    template <class T>
    T& Service() {
        const std::size_t id = detail::ServiceKey<T>::id;
        if (id < services_.size() && services_[id].object)
            return *static_cast<T*>(services_[id].object);
        return MakeService<T>();
    }
    // T of the current engine, or null when no engine runs. Static fronts
    // (Time, Input, ...) decide what "no engine" reads as.
    template <class T>
    static T* CurrentService() {
        return current_ ? &current_->Service<T>() : nullptr;
    }

    // Quit requested by the game (device quit); the desktop loop reads it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    struct SystemEntry {
        int priority;
        std::string_view name;
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    struct ServiceSlot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    void SortSystems();
    template <class T>
    T& MakeService() {
        std::size_t& id = detail::ServiceKey<T>::id;
        if (id == detail::ServiceKey<T>::kUnassigned) id = detail::NextServiceId();
        return *static_cast<T*>(
            AddService(id, new T(), [](void* p) { delete static_cast<T*>(p); }));
    }
    void* AddService(std::size_t id, void* object, void (*destroy)(void*));
    void DestroyServices();

    static void SetCurrent(Engine* engine);
    static inline Engine* current_ = nullptr;

    std::unique_ptr<HandleTable> handles_;  // first made, last freed
    std::vector<SystemEntry> systemEntries_;
    std::vector<EngineSystem*> systemOrder_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<FrameLoop> loop_;
    std::vector<ServiceSlot> services_;      // by detail::ServiceId
    std::vector<std::size_t> serviceOrder_;  // ids in creation order
    bool quitRequested_ = false;
};

}  // namespace td

#define TD_SYSTEM_CONCAT_(a, b) a##b
#define TD_SYSTEM_CONCAT(a, b) TD_SYSTEM_CONCAT_(a, b)
// TD_REGISTER_SYSTEM(Type) uses Type::kSystemOrder when declared, else
// SystemOrder::kDefault. Type needs a default constructor.
#define TD_REGISTER_SYSTEM(Type)                                                           \
    [[maybe_unused]] static const bool TD_SYSTEM_CONCAT(td_system_registered_, __LINE__) = \
        ::td::RegisterSystem({#Type, ::td::detail::SystemPriority<Type>(), typeid(Type),   \
                              [] { return std::unique_ptr<::td::EngineSystem>(new Type()); }})

namespace td::detail {
template <class T>
constexpr int SystemPriority() {
    if constexpr (requires { T::kSystemOrder; })
        return T::kSystemOrder;
    else
        return SystemOrder::kDefault;
}
}  // namespace td::detail
