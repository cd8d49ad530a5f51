/*
 * Connects the engine's hooks to the scene and canvas renderers, which exist only between Attach
 * and Detach. Physics steps record poses, and each frame blends them, draws the scene and then the
 * canvas over it. Size and quality are kept here, so they can be set before anything is attached.
 */
#include "platform/render/render_system.h"

#include <cstdio>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/stepped_body.h"
#include "platform/engine/time.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_renderer.h"

namespace td {

// Defined here because the header only declares UiRenderer, and destroying its unique_ptr needs
// the full type.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Attach(std::string& error, const RenderFaults& faults) {
    auto scene = std::make_unique<SceneRenderer>();
    auto ui = std::make_unique<UiRenderer>();
    // Both are built in locals, so a failure leaves the members as they were.
    if (!scene->Init(error, faults) || !ui->Init(kDefaultFontPath, error)) return false;
    scene->SetQuality(quality_);
    scene_ = std::move(scene);
    ui_ = std::move(ui);
    return true;
}

void RenderSystem::Detach() {
    scene_.reset();
    ui_.reset();
}

void RenderSystem::SetViewport(int width, int height) {
    width_ = width;
    height_ = height;
}

void RenderSystem::SetQuality(RenderQuality quality) {
    quality_ = quality;
    if (scene_) scene_->SetQuality(quality);
}

void RenderSystem::ReportFrameTime(float seconds) {
    // About a second of smoothing, so the figure can be read.
    frameTimeAverage_ = frameTimeAverage_ <= 0.0f
                            ? seconds
                            : frameTimeAverage_ + (seconds - frameTimeAverage_) * 0.05f;
}

void RenderSystem::OnPhysicsStep(float) {
    if (!scene_) return;
    // Physics ran before this hook (lower priority): the poses it left.
    for (SteppedBody* body : SteppedBody::All())
        if (body->isActiveAndEnabled()) poses_.Record(body->gameObject());
    poses_.EndStep();
}

void RenderSystem::OnRender(float interpolation) {
    if (!scene_) return;
    if (Input::GetKeyDown(KeyCode::F3)) showFrameTime_ = !showFrameTime_;
    // Must come before Render, which is handed the corrections worked out here.
    poses_.Prepare(interpolation);
    scene_->Render(width_, height_, &poses_, Time::deltaTime());
    if (width_ <= 0 || height_ <= 0) return;  // minimised: no canvas to draw on
    readout_[0] = '\0';
    if (showFrameTime_) {
        const float ms = frameTimeAverage_ * 1000.0f;
        std::snprintf(readout_, sizeof readout_,
                      "frame %.1f ms  %.0f fps  %d objects  %d draws  %s", ms,
                      ms > 0.0f ? 1000.0f / ms : 0.0f, scene_->stats().meshInstances,
                      scene_->stats().drawCalls + 1, QualityName(quality_).data());
    }
    ui_->Render(width_, height_, readout_);
}

void RenderSystem::OnSceneUnloading(Scene&) {
    // The poses are keyed by pointers to the scene's objects, which must not be read once those
    // are gone.
    poses_.Clear();
    if (scene_) scene_->ResetEffects();
}

TD_REGISTER_SYSTEM(RenderSystem);

}  // namespace td
