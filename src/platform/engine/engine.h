#pragma once
// Engine: one per run (the desktop game, a scenario file, a test case). It
// owns the scene manager, the engine systems, the timers and routines, and
// runs frames in the order written down in frame_loop.h. Creating an Engine
// makes it Engine::Current() and resets the process-wide game state (time,
// input, the random sequence); destroying it unloads every scene (running the
// OnDestroy hooks with itself as current) and hands Current() back to the
// newest engine still alive. Only the current engine may run frames.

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
    void SortSystems();

    std::unique_ptr<HandleTable> handles_;  // first made, last freed
    std::vector<SystemEntry> systemEntries_;
    std::vector<EngineSystem*> systemOrder_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<FrameLoop> loop_;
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
