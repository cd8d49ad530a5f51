#pragma once
// The desktop the window benchmarks draw on: a 1280x720 window without
// vsync (offscreen through EGL where there is no display), an engine with
// its renderer attached at a quality, and one frame as the player sees it
// (RunFrame, a glFinish so the renderer's work is counted, the swap).
//
// FrameSamples keeps each frame's wall time and the process's CPU time over
// it (every thread's, llvmpipe's rasteriser threads included): on a shared
// machine the wall time grows with the others' load, while the CPU time is
// close to the work the frame took, so a change is judged on both.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_system.h"

namespace td::bench {

struct BenchDesktop {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    // The window alone; a benchmark that makes its own engine (after its
    // preferences are in) attaches it with Attach.
    bool OpenWindow(std::string& error) {
        if (!MissingDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSpec spec;
        spec.vsync = false;
        window = GlWindow::Open(spec, error);
        return window != nullptr;
    }

    // Takes `made` (or a new engine) and attaches its renderer to the window.
    bool Attach(std::string& error, RenderQuality quality = RenderQuality::High,
                std::unique_ptr<Engine> made = nullptr) {
        engine = made ? std::move(made) : std::make_unique<Engine>();
        render = engine->GetSystem<RenderSystem>();
        if (!render) {
            error = "the engine has no renderer";
            return false;
        }
        if (!render->Attach(error)) {
            render = nullptr;
            return false;
        }
        render->SetQuality(quality);
        render->SetViewport(window->drawableWidth(), window->drawableHeight());
        return true;
    }

    // Window, engine and `scene` loaded with its first frame run.
    bool Open(const char* scene, std::string& error, RenderQuality quality = RenderQuality::High) {
        if (!OpenWindow(error) || !Attach(error, quality)) return false;
        engine->scenes().LoadScene(scene);
        engine->RunFrame(0.0f);
        return true;
    }

    void Frame(float dt) {
        engine->RunFrame(dt);
        glFinish();
        window->Present();
    }

    std::string Label() const { return window->driver() + " / " + window->glRenderer(); }

    ~BenchDesktop() {
        if (render) render->Detach();
        engine.reset();
        window.reset();
    }
};

inline double CpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall and CPU milliseconds of each frame timed.
class FrameSamples {
  public:
    explicit FrameSamples(size_t frames = 600) {
        wall_.reserve(frames);
        cpu_.reserve(frames);
    }
    void Clear() {
        wall_.clear();
        cpu_.clear();
    }
    // Times `frame()`.
    template <typename F>
    void Time(F&& frame) {
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = CpuNowMs();
        frame();
        cpu_.push_back(CpuNowMs() - cpu0);
        wall_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0)
                .count());
    }
    // median_ms, p99_ms and cpu_median_ms (each with `prefix`); max_ms too
    // when asked. Sorts the samples.
    void Report(benchmark::State& state, const std::string& prefix = "", bool withMax = false) {
        if (wall_.empty()) return;
        std::sort(wall_.begin(), wall_.end());
        std::sort(cpu_.begin(), cpu_.end());
        state.counters[prefix + "median_ms"] = wall_[wall_.size() / 2];
        state.counters[prefix + "p99_ms"] = wall_[wall_.size() * 99 / 100];
        state.counters[prefix + "cpu_median_ms"] = cpu_[cpu_.size() / 2];
        if (withMax) state.counters[prefix + "max_ms"] = wall_.back();
    }
    // Wall times, sorted once Report ran.
    const std::vector<double>& wall() const { return wall_; }

  private:
    std::vector<double> wall_, cpu_;
};

}  // namespace td::bench
