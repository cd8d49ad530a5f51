// Engine frame cost and the steady-state allocation count.
//
// A steady frame must not touch the heap (frame_loop.h); alloc_counter.h
// counts every allocation so each benchmark reports allocs_per_frame next to
// its time.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace td {
namespace {

// A little work per hook, like a game component: move, count, accumulate,
// and check a reference to another object.
class Spinner : public Component {
  public:
    Vec3 velocity{0.0f, 0.0f, 4.0f};
    Quat turn = QuatFromEuler(Vec3(0.0f, 0.5f, 0.0f));
    Ref<Transform> leader;
    void Update() override {
        Transform& t = transform();
        if (const Transform* l = leader.get()) velocity.x = l->localPosition.z > t.localPosition.z;
        t.localPosition += velocity * Time::deltaTime();
        t.localRotation = t.localRotation * turn;
    }
};

class Odometer : public Component {
  public:
    float distance = 0.0f;
    int ticks = 0;
    void FixedUpdate() override { distance += 12.5f * Time::deltaTime(); }
    void LateUpdate() override { ++ticks; }
    void Tick() { ++ticks; }
    Routine Blink() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    Routine Pause() {
        for (;;) co_await WaitForSeconds(0.25f);
    }
};

void Populate(Scene& scene, int objects) {
    Transform* previous = nullptr;
    for (int i = 0; i < objects; ++i) {
        GameObject& go = scene.CreateObject("car");
        go.AddComponent<Spinner>().leader = previous;
        go.AddComponent<Odometer>();
        previous = &go.transform();
    }
}

// Runs warm-up frames so every list has reached its size, then measures.
template <class Setup>
void MeasureFrames(benchmark::State& state, Setup setup) {
    Debug::SetEcho(false);
    Engine engine;
    setup(engine);
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);
    long long frames = 0;
    long long before = HeapAllocations();
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    long long allocations = HeapAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / frames : 0.0);
    state.counters["live_components"] = engine.loop().liveCount();
}

void BM_Frame_1000Objects_2000Components(benchmark::State& state) {
    MeasureFrames(state, [](Engine& e) { Populate(e.scenes().activeScene(), 1000); });
}
BENCHMARK(BM_Frame_1000Objects_2000Components)->Unit(benchmark::kMicrosecond);

// The same with the game scene's shape: a further 100,000 objects of scenery
// (a component that overrides no frame hook) live, and 20,000 moving ones
// under an inactive root. Neither should cost the frame anything.
class Scenery : public Component {};

void BM_Frame_1000Objects_AmongHiddenAndStillOnes(benchmark::State& state) {
    MeasureFrames(state, [](Engine& e) {
        Scene& scene = e.scenes().activeScene();
        Populate(scene, 1000);
        GameObject& level = scene.CreateObject("Level");
        for (int i = 0; i < 100000; ++i)
            scene.CreateObject("box", &level.transform()).AddComponent<Scenery>();
        GameObject& hidden = scene.CreateObject("OtherLevels");
        hidden.SetActive(false);
        for (int i = 0; i < 20000; ++i) {
            GameObject& go = scene.CreateObject("car", &hidden.transform());
            go.AddComponent<Spinner>();
            go.AddComponent<Odometer>();
        }
    });
}
BENCHMARK(BM_Frame_1000Objects_AmongHiddenAndStillOnes)->Unit(benchmark::kMicrosecond);

void BM_Frame_1000RepeatingTimers(benchmark::State& state) {
    MeasureFrames(state, [](Engine& e) {
        Populate(e.scenes().activeScene(), 1000);
        int i = 0;
        for (const auto& o : e.scenes().activeScene().objects())
            o->GetComponent<Odometer>()->InvokeRepeating("Tick", 0.01f * (i++ % 10), 0.1f);
    });
}
BENCHMARK(BM_Frame_1000RepeatingTimers)->Unit(benchmark::kMicrosecond);

void BM_Frame_1000Routines(benchmark::State& state) {
    MeasureFrames(state, [](Engine& e) {
        Populate(e.scenes().activeScene(), 1000);
        int i = 0;
        for (const auto& o : e.scenes().activeScene().objects()) {
            Odometer* odo = o->GetComponent<Odometer>();
            odo->StartCoroutine(i++ % 2 ? odo->Blink() : odo->Pause());
        }
    });
}
BENCHMARK(BM_Frame_1000Routines)->Unit(benchmark::kMicrosecond);

void BM_FrameAtTimeScaleZero(benchmark::State& state) {
    MeasureFrames(state, [](Engine& e) {
        Populate(e.scenes().activeScene(), 1000);
        Time::SetTimeScale(0.0f);
    });
}
BENCHMARK(BM_FrameAtTimeScaleZero)->Unit(benchmark::kMicrosecond);

// Reading a Ref: live targets, then targets destroyed (each Ref warns once,
// empties itself, and reads as empty from then on).
void BM_RefRead(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    constexpr int kRefs = 1024;
    std::vector<Ref<Odometer>> refs;
    refs.reserve(kRefs);
    for (int i = 0; i < kRefs; ++i)
        refs.push_back(scene.CreateObject("target").AddComponent<Odometer>());
    if (state.range(0) == 1) {
        for (const auto& o : scene.objects()) Object::Destroy(*o);
        engine.RunFrame(1.0f / 60.0f);
        for (const auto& r : refs) benchmark::DoNotOptimize(r.get());
    }
    for (auto _ : state) {
        int live = 0;
        for (const auto& r : refs) live += r.get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
    // Seconds per read (printed with an SI prefix: "1.2n" is 1.2 ns).
    state.counters["s_per_read"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRefs,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefRead)->ArgName("destroyed")->Arg(0)->Arg(1);

}  // namespace
}  // namespace td

using td::Odometer;
TD_REGISTER_COMPONENT(Odometer) {
    type.Field("distance", &Odometer::distance);
    type.Method("Tick", &Odometer::Tick);
}

BENCHMARK_MAIN();
