// The frame cost of each renderer quality level at 1280x720 in a busy
// scene: the practice course with the player's car driven by its autopilot,
// ten traffic cars, 2,000 static pieces around the course, and full effects
// (four wheels sliding beside the car every frame, so skid marks and smoke
// stay topped up). Run under `xvfb-run -a` on llvmpipe, as bench_render.
//
// Figures per level, over 600 frames after a warm-up of 120: the median and
// 99th percentile of one frame's wall time (RunFrame, a glFinish, the swap),
// the shadow pass alone (timed in a second run of 120 frames with a glFinish
// either side of it, which stalls the pipeline, so the frame figures are
// taken without it), draw calls, and heap allocations per steady frame.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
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

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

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

struct Desktop {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    bool Open(RenderQuality quality, std::string& error) {
        if (!MissingDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSpec spec;
        spec.vsync = false;
        window = GlWindow::Open(spec, error);
        if (!window) return false;
        engine = std::make_unique<Engine>();
        render = engine->GetSystem<RenderSystem>();
        if (!render || !render->Attach(error)) return false;
        render->SetQuality(quality);
        render->SetViewport(window->drawableWidth(), window->drawableHeight());
        engine->scenes().LoadScene("Practice");
        engine->RunFrame(0.0f);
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

    void Frame(int frame) {
        Slide(frame);
        engine->RunFrame(1.0f / 60.0f);
        glFinish();
        window->Present();
    }

    ~Desktop() {
        if (render) render->Detach();
        engine.reset();
        window.reset();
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
    for (int i = 0; i < 120; ++i) desktop.Frame(frame++);
    std::vector<double> frames;
    frames.reserve(600);
    long long allocations = 0;
    int maxDraws = 0;
    for (auto _ : state) {
        frames.clear();
        const long long before = HeapAllocations();
        for (int i = 0; i < 600; ++i) {
            const auto t0 = Clock::now();
            desktop.Frame(frame++);
            frames.push_back(Ms(Clock::now() - t0));
            maxDraws = std::max(maxDraws, desktop.render->scene()->stats().drawCalls);
        }
        allocations = HeapAllocations() - before;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / 600.0;
    state.counters["max_draw_calls"] = maxDraws;
    const SceneRenderStats& stats = desktop.render->scene()->stats();
    state.counters["objects"] = stats.meshInstances;
    state.counters["smoke"] = stats.smokeParticles;
    state.counters["skid_quads"] = stats.skidQuads;

    desktop.render->scene()->MeasureShadowPass(true);
    std::vector<double> shadow;
    for (int i = 0; i < 120; ++i) {
        desktop.Frame(frame++);
        shadow.push_back(desktop.render->scene()->stats().shadowPassMs);
    }
    std::sort(shadow.begin(), shadow.end());
    state.counters["shadow_pass_ms"] = shadow[shadow.size() / 2];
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
