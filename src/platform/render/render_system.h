#pragma once
// RenderSystem: the render hook of the frame. It draws only when a desktop
// window has attached a GL context (headless runs link it and it does
// nothing), and keeps the physics poses for render interpolation.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/pose_interpolation.h"
#include "platform/render/render_quality.h"
#include "platform/render/scene_renderer.h"

namespace td {

class UiRenderer;

class RenderSystem : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kRender;

    RenderSystem();
    ~RenderSystem() override;

    // Builds the GL resources in the current context and starts drawing.
    // `faults` acts out failures, for the tests of the fallbacks.
    bool Attach(std::string& error, const RenderFaults& faults = {});
    void Detach();
    bool attached() const { return scene_ != nullptr; }
    void SetViewport(int width, int height);
    // Shadow map size, anti-aliasing and effects; "high" until told.
    void SetQuality(RenderQuality quality);
    RenderQuality quality() const { return quality_; }

    // The developer's frame-time readout (F3).
    bool frameTimeShown() const { return showFrameTime_; }
    void ShowFrameTime(bool on) { showFrameTime_ = on; }
    // Real time of the last frame, for the readout.
    void ReportFrameTime(float seconds);

    void OnPhysicsStep(float dt) override;
    void OnRender(float interpolation) override;
    void OnSceneUnloading(Scene&) override;

    const SceneRenderer* scene() const { return scene_.get(); }
    SceneRenderer* scene() { return scene_.get(); }
    const UiRenderer* ui() const { return ui_.get(); }

  private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    PoseInterpolator poses_;
    RenderQuality quality_ = RenderQuality::High;
    int width_ = 1280, height_ = 720;
    bool showFrameTime_ = false;
    float frameTimeAverage_ = 0.0f;
    char readout_[96] = {};
};

}  // namespace td
