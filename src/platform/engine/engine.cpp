#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/frame_loop.h"
#include "platform/engine/handle_table.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time_state.h"
#include "platform/engine/timers.h"

namespace td {
namespace {

// Engines alive, oldest first; the newest is current. A test may replace its
// engine with `engine = std::make_unique<Engine>()`, which destroys the older
// one after the newer exists, so this is a list and not a strict stack.
std::vector<Engine*>& Alive() {
    static std::vector<Engine*> alive;
    return alive;
}

std::vector<SystemRegistration>& Registrations() {
    static std::vector<SystemRegistration> list;
    return list;
}

void CheckRegistryOnce() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    for (const std::string& problem : Registry::Get().Check())
        Debug::LogError("reflection: " + problem);
}

}  // namespace

namespace detail {
std::size_t NextServiceId() {
    static std::size_t next = 0;
    return next++;
}
}  // namespace detail

bool RegisterSystem(SystemRegistration registration) {
    Registrations().push_back(registration);
    return true;
}

Engine::Engine() : Engine(EngineOptions{}) {}

Engine::Engine(const EngineOptions& options) : handles_(std::make_unique<HandleTable>()) {
    Alive().push_back(this);
    SetCurrent(this);
    // Made now rather than on first use so that the first frame allocates
    // nothing for them; their defaults are a fresh run's state.
    Service<detail::TimeState>();
    Random::InitState(options.randomSeed);
    if (options.checkRegistry) CheckRegistryOnce();

    timers_ = std::make_unique<Timers>();
    routines_ = std::make_unique<RoutineScheduler>();
    loop_ = std::make_unique<FrameLoop>(*this);
    scenes_ = std::make_unique<SceneManager>();

    if (options.createRegisteredSystems)
        for (const SystemRegistration& r : Registrations())
            systemEntries_.push_back({r.priority, r.name, r.type, r.create()});
    SortSystems();
}

Engine::~Engine() {
    // Hooks run during the teardown must reach this engine, not a newer one.
    SetCurrent(this);
    // Components go first: their OnDestroy may still talk to the systems.
    scenes_->UnloadAll();
    systemOrder_.clear();
    while (!systemEntries_.empty()) systemEntries_.pop_back();  // last in, first out
    scenes_.reset();
    routines_.reset();
    timers_.reset();
    loop_.reset();
    DestroyServices();
    handles_.reset();
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    SetCurrent(alive.empty() ? nullptr : alive.back());
}

void Engine::SetCurrent(Engine* engine) {
    current_ = engine;
    // Refs read the current engine's handle table.
    if (engine)
        engine->handles().MakeCurrent();
    else
        HandleTable::ClearCurrent();
}

Engine& Engine::Current() {
    if (!current_) {
        std::fprintf(stderr, "td::Engine::Current() called with no engine running\n");
        std::abort();
    }
    return *current_;
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

void* Engine::AddService(std::size_t id, void* object, void (*destroy)(void*)) {
    if (id >= services_.size()) services_.resize(id + 1);
    services_[id] = {object, destroy};
    serviceOrder_.push_back(id);
    return object;
}

void Engine::DestroyServices() {
    // Newest first: a service may use older ones while it goes. One that is
    // asked for again meanwhile is made anew and destroyed in its turn.
    while (!serviceOrder_.empty()) {
        const std::size_t id = serviceOrder_.back();
        serviceOrder_.pop_back();
        ServiceSlot slot = services_[id];
        services_[id] = {};
        slot.destroy(slot.object);
    }
}

void Engine::RunFrame(float realDeltaSeconds) {
    loop_->RunFrame(realDeltaSeconds);
}

void Engine::RunFor(float seconds, float frameSeconds) {
    if (!(frameSeconds > 0.0f)) return;
    // Counted in whole frames so that 1 s at 1/60 is exactly 60 frames.
    long long frames = std::llround(static_cast<double>(seconds) / frameSeconds);
    for (long long i = 0; i < frames; ++i) RunFrame(frameSeconds);
}

SceneManager& Engine::scenes() {
    return *scenes_;
}
Timers& Engine::timers() {
    return *timers_;
}
RoutineScheduler& Engine::routines() {
    return *routines_;
}
FrameLoop& Engine::loop() {
    return *loop_;
}
HandleTable& Engine::handles() {
    return *handles_;
}

EngineSystem* Engine::FindSystem(std::type_index type) const {
    for (const SystemEntry& e : systemEntries_)
        if (e.type == type) return e.system.get();
    return nullptr;
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system, int priority,
                                std::type_index type) {
    EngineSystem& ref = *system;
    systemEntries_.push_back({priority, "", type, std::move(system)});
    SortSystems();
    return ref;
}

void Engine::SortSystems() {
    // Static registration order differs between builds; priority then name
    // makes the hook order the same everywhere.
    std::stable_sort(systemEntries_.begin(), systemEntries_.end(),
                     [](const SystemEntry& a, const SystemEntry& b) {
                         if (a.priority != b.priority) return a.priority < b.priority;
                         return a.name < b.name;
                     });
    systemOrder_.clear();
    for (const SystemEntry& e : systemEntries_) systemOrder_.push_back(e.system.get());
}

}  // namespace td
