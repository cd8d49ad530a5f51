// The frame cost of each renderer quality level at 1280x720 in a busy
// scene: the practice course with the player's car driven by its autopilot,
// ten traffic cars, 2,000 static pieces around the course, and full effects
// (four wheels sliding beside the car every frame, so skid marks and smoke
// stay topped up). Run under `xvfb-run -a` on llvmpipe, as bench_render.
//
// Figures per level, over 600 frames after a warm-up of 120: the median and
// 99th percentile of one frame's wall time (RunFrame, a glFinish, the swap)
// and the median of its CPU time (all threads), draw calls, and heap
// allocations per steady frame. Then each pass alone (the shadow map, the
// opaque scene, the blended effects, the anti-aliasing and depth-of-field
// finish), timed in a second run of 120 frames with a glFinish either side
// of every pass, which stalls the pipeline, so the frame figures are taken
// without it.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_desktop.h"
#include "content/traffic_car.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

constexpr int kTrafficCars = 10;
constexpr int kStaticPieces = 2000;

// Boxes, pillars and cones on a grid across the apron, the course's area
// included: render pieces only (no colliders), so they cost the renderer
// and nothing else.
void AddStaticPieces(Scene& scene) {
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Cone};
    for (int i = 0; i < kStaticPieces; ++i) {
        GameObject& go = scene.CreateObject("Piece");
        const float x = -40.0f + 4.0f * static_cast<float>(i % 50);
        const float z = -160.0f + 8.0f * static_cast<float>(i / 50);
        const float h = 0.5f + static_cast<float>(i % 7) * 0.4f;
        go.transform().localPosition = Vec3(x + 1.5f, 0.5f * h, z + 3.0f);
        auto& mesh = go.AddComponent<MeshRenderer>();
        mesh.shape = shapes[i % 3];
        mesh.size = Vec3(0.8f, h, 0.8f);
        mesh.color = Color(0.3f + 0.1f * static_cast<float>(i % 5), 0.4f, 0.5f, 1.0f);
        mesh.castShadow = true;
    }
}

// The practice course at `quality`, the pilots on, ten traffic cars and the
// static pieces added.
struct Desktop : bench::BenchDesktop {
    bool Open(RenderQuality quality, std::string& error) {
        if (!BenchDesktop::Open("Practice", error, quality)) return false;
        Scene& scene = engine->scenes().activeScene();
        GameObject* path = scene.Find("/TrafficPath");
        WaypointPath* lane = path ? path->GetComponent<WaypointPath>() : nullptr;
        if (!lane) {
            error = "the practice course has no traffic lane";
            return false;
        }
        for (int i = 2; i < kTrafficCars; ++i) {
            TrafficCarDef def;
            def.name = "BenchTraffic" + std::to_string(i);
            def.path = lane;
            def.speed = 6.0f + static_cast<float>(i % 4);
            def.distanceAlong = 60.0f * static_cast<float>(i);
            BuildTrafficCar(scene, def);
        }
        AddStaticPieces(scene);
        for (Component* pilot : Object::FindObjectsOfType("Autopilot")) pilot->CallMethod("TurnOn");
        return true;
    }

    // Four wheels sliding in a ring beside the camera's car: marks and smoke.
    void Slide(int frame) {
        SceneRenderer& scene = *render->scene();
        const Camera* camera = Camera::main();
        const Vec3 at = camera ? camera->transform().position() : Vec3(0.0f);
        for (int w = 0; w < 4; ++w) {
            const float a = 0.05f * static_cast<float>(frame) + 1.57f * static_cast<float>(w);
            WheelTrack wheel;
            wheel.grounded = true;
            wheel.sidewaysSlip = 0.7f;
            wheel.contactPoint =
                Vec3(at.x + 6.0f * std::cos(a), 0.0f, at.z + 12.0f + 6.0f * std::sin(a));
            scene.skidMarks().Sample(this, w, wheel, 0.25f);
            scene.smoke().Sample(this, w, wheel, 1.0f / 60.0f);
        }
    }

    void SlidingFrame(int frame) {
        Slide(frame);
        Frame(1.0f / 60.0f);
    }
};

// Argument: the quality level (0 low, 1 medium, 2 high).
void BM_QualityFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    const auto quality = static_cast<RenderQuality>(state.range(0));
    Desktop desktop;
    std::string error;
    if (!desktop.Open(quality, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int frame = 0;
    for (int i = 0; i < 120; ++i) desktop.SlidingFrame(frame++);
    bench::FrameSamples frames(600);
    long long allocations = 0;
    int maxDraws = 0;
    for (auto _ : state) {
        frames.Clear();
        const long long before = HeapAllocations();
        for (int i = 0; i < 600; ++i) {
            frames.Time([&] { desktop.SlidingFrame(frame++); });
            maxDraws = std::max(maxDraws, desktop.render->scene()->stats().drawCalls);
        }
        allocations = HeapAllocations() - before;
    }
    frames.Report(state);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / 600.0;
    state.counters["max_draw_calls"] = maxDraws;
    const SceneRenderStats& stats = desktop.render->scene()->stats();
    state.counters["objects"] = stats.meshInstances;
    state.counters["shadow_objects"] = stats.shadowInstances;
    state.counters["smoke"] = stats.smokeParticles;
    state.counters["skid_quads"] = stats.skidQuads;

    // Each pass alone, its median over 120 frames, in wall and CPU time.
    desktop.render->scene()->MeasurePasses(true);
    constexpr int kPassFrames = 120;
    std::array<std::vector<double>, 8> passes;
    for (int i = 0; i < kPassFrames; ++i) {
        desktop.SlidingFrame(frame++);
        const SceneRenderStats& s = desktop.render->scene()->stats();
        const float times[] = {s.passMs.shadow,     s.passMs.opaque,    s.passMs.effects,
                               s.passMs.finish,     s.passCpuMs.shadow, s.passCpuMs.opaque,
                               s.passCpuMs.effects, s.passCpuMs.finish};
        for (size_t k = 0; k < passes.size(); ++k) passes[k].push_back(times[k]);
    }
    desktop.render->scene()->MeasurePasses(false);
    const char* names[] = {"shadow_pass_ms",      "opaque_pass_ms",     "effects_pass_ms",
                           "finish_pass_ms",      "shadow_pass_cpu_ms", "opaque_pass_cpu_ms",
                           "effects_pass_cpu_ms", "finish_pass_cpu_ms"};
    for (size_t k = 0; k < passes.size(); ++k) {
        std::sort(passes[k].begin(), passes[k].end());
        state.counters[names[k]] = passes[k][passes[k].size() / 2];
    }
    state.SetLabel(std::string(QualityName(quality)) + " / " + desktop.window->glRenderer());
}
BENCHMARK(BM_QualityFrame)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
