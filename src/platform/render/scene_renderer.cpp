/*
 * Builds the GL resources of the scene's drawing and runs each frame from camera and light to the
 * finished picture. Init comes first, in a current GL context, and ends by applying the stored
 * quality, which sizes the shadow map and prepares the lit shaders. Render fills one Frame with
 * the view, sun, fog and size limits, and the gathering and drawing passes read it in turn.
 * Failures of shadows, smoothing or ground detail are logged and drawn without; a failed required
 * shader makes Init return false.
 */
#include "platform/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine/camera.h"
#include "platform/engine/depth_of_field.h"
#include "platform/engine/game_object.h"
#include "platform/engine/light.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/render/ground_textures.h"
#include "platform/render/scene_frame.h"
#include "platform/render/scene_shaders.h"

namespace td {
namespace {

constexpr int kGroundDetailSize = 256;

using scene::ToLinear;

// Times passes to their end on the GPU for MeasurePasses: wall time, and
// the process's CPU time (the rasteriser's threads included on software GL).
class PassClock {
  public:
    // When off, no glFinish is issued, so ordinary frames don't stall waiting for the GPU.
    explicit PassClock(bool on) : on_(on) {
        if (on_) Restart();
    }
    // Ends the pass begun at the last call into `wall` and `cpu`.
    void Lap(float& wall, float& cpu) {
        if (!on_) return;
        // GL calls return before their work is done; without this wait a pass's cost would land in
        // a later lap.
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        const double cpuNow = CpuMs();
        wall = std::chrono::duration<float, std::milli>(now - wall_).count();
        // CPU time sums over the process's threads, so it can exceed wall time: four threads busy
        // for 5 ms give about 20 ms here.
        cpu = static_cast<float>(cpuNow - cpu_);
        wall_ = now;
        cpu_ = cpuNow;
    }

  private:
    static double CpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    void Restart() {
        glFinish();
        wall_ = std::chrono::steady_clock::now();
        cpu_ = CpuMs();
    }
    bool on_;
    std::chrono::steady_clock::time_point wall_{};
    double cpu_ = 0.0;
};

}  // namespace

// Deletes by GL name, so the context that made them must still be current. A zero name means
// nothing was created.
SceneRenderer::~SceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (groundDetail_) glDeleteTextures(1, &groundDetail_);
}

bool SceneRenderer::Init(std::string& error, const RenderFaults& faults) {
    faults_ = faults;
    const std::string shading = std::string(shaders::kFogFunction) + shaders::kToneFunctions;
    if (!litShaders_.Init(shading, faults.breakLitShader, error)) return false;
    plainLit_ = litShaders_.plain();
    if (!blobProgram_.Build(shaders::kMeshVertex, shaders::kBlobFragment, error) ||
        !skyProgram_.Build(std::string(shaders::kSkyFunctions) + shaders::kSkyVertex,
                           shaders::kSkyFragment, error) ||
        !sunProgram_.Build(shaders::kSunVertex,
                           std::string(shaders::kSkyFunctions) + shaders::kSunFragment, error) ||
        !effects_.Init(shading, error) || !depthOfField_.Init(error))
        return false;
    std::string optional;
    // With the plain lit shader the shadow program isn't even built: the test short-circuits, and
    // blob shadows are used with no second error logged.
    if (plainLit_ ||
        !shadowProgram_.Build(shaders::kShadowVertex, shaders::kShadowFragment, optional)) {
        if (!plainLit_)
            Debug::LogError("Renderer: the shadow shader did not build; blob shadows (" + optional +
                            ")");
        shadowMapWorks_ = false;
    }
    if (!antiAlias_.Init(optional))
        Debug::LogError("Renderer: " + optional + "; edges drawn without smoothing");
    antiAlias_.RefuseTargets(faults.refuseAntiAlias);

    for (MeshShape s :
         {MeshShape::Box, MeshShape::Cylinder, MeshShape::Plane, MeshShape::Wedge, MeshShape::Cone})
        batches_[static_cast<int>(s)].Create(BuildUnitMesh(s));
    coarseCylinders_.Create(BuildUnitMesh(MeshShape::Cylinder, kCoarseRoundSegments));
    coarseCones_.Create(BuildUnitMesh(MeshShape::Cone, kCoarseRoundSegments));
    blobs_.Create(BuildUnitMesh(MeshShape::Plane));
    // Core GL refuses to draw with no vertex array bound; DrawSky binds this one, which is given
    // no attributes here.
    glGenVertexArrays(1, &skyVao_);
    if (!plainLit_) {
        groundDetail_ = UploadGroundDetail(BuildGroundDetail(kGroundDetailSize));
        if (!groundDetail_)
            Debug::LogWarning("Renderer: the ground texture was refused; plain ground colours");
    }
    // Must stay last: it reads shadowMapWorks_, the lit shaders and the ground texture, all
    // settled above.
    SetQuality(quality_);
    return true;
}

void SceneRenderer::SetQuality(RenderQuality quality) {
    quality_ = quality;
    profile_ = ProfileFor(quality);
    const int size = profile_.shadowMapSize;
    if (size <= 0 || !shadowMapWorks_) {
        shadowMap_.Destroy();
    } else if (!shadowMap_.ready() || shadowMap_.size() != size) {
        std::string error;
        if (!shadowMap_.Create(size, error, faults_.refuseShadowMap)) {
            Debug::LogError("Renderer: " + error + "; blob shadows instead");
            // Later quality changes then take the Destroy branch instead of trying again and
            // logging each time.
            shadowMapWorks_ = false;
        }
    }
    // Worked out after the attempt above, so a refused map prepares shaders with 0 taps, the count
    // DrawMeshes asks for when nothing is shadow mapped.
    const bool shadowMapped = size > 0 && shadowMapWorks_;
    litShaders_.Prepare(shadowMapped ? profile_.shadowTaps : 0, GroundDetailOn(),
                        profile_.clearCoat);
}

void SceneRenderer::ResetEffects() {
    effects_.Reset();
}

void SceneRenderer::Render(int width, int height, const PoseInterpolator* poses, float dt) {
    stats_ = {};
    // Ahead of the size check, so effects are still sampled while the window is minimised.
    effects_.Sample(dt, profile_.smokeShare, profile_.sparks);
    // Minimised, or a window with no pixels: nothing to draw into.
    if (width <= 0 || height <= 0) return;
    Frame f;
    const RenderSettings* settings = RenderSettings::current();
    f.sky = &SkyPaletteFor(settings ? settings->skyMaterial : "Airport");
    f.fogColor = settings && !settings->fogMatchesSky ? Vec3(settings->fogColor) : f.sky->horizon;
    f.fogDensity = settings && settings->fog ? settings->fogDensity : 0.0f;
    Vec3 sunColor = f.sky->sunColor;
    if (const Light* light = Light::main()) {
        f.lightDirection = glm::normalize(light->direction());
        // Intensity multiplies after the conversion to linear, so 2 doubles the light; inside the
        // 2.2 power it would give about 4.6 times.
        sunColor = ToLinear(Vec3(light->color) * f.sky->sunColor) * light->intensity;
    } else {
        f.lightDirection = glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));
        sunColor = ToLinear(sunColor);
    }
    f.lightColor = sunColor;
    f.skyAmbient = ToLinear(f.sky->skyAmbient);
    f.groundAmbient = ToLinear(f.sky->groundAmbient);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // With no camera, the view a default camera 8 m behind the origin has.
    Mat4 view = glm::lookAtLH(Vec3(0, 2, -8), Vec3(0, 1, 0), Vec3(0, 1, 0));
    Mat4 projection = glm::perspectiveLH_NO(60.0f * kDeg2Rad, aspect, 0.3f, 1000.0f);
    float fov = 60.0f;
    const DepthOfField* focus = nullptr;
    float nearPlane = 0.3f, farPlane = 1000.0f;
    if (const Camera* camera = Camera::main()) {
        view = camera->ViewMatrix();
        projection = camera->ProjectionMatrix(aspect);
        fov = camera->fieldOfView;
        nearPlane = camera->nearClipPlane;
        farPlane = camera->farClipPlane;
        const DepthOfField* effect = camera->GetComponent<DepthOfField>();
        if (effect && effect->isActiveAndEnabled()) focus = effect;
    }
    // The view is left-handed: its x, y and z are screen right, up and depth.
    const Mat4 inverseView = glm::inverse(view);
    // The inverse view maps camera space to world space: its first three columns are the camera's
    // axes, its fourth the position.
    f.right = glm::normalize(Vec3(inverseView[0]));
    f.up = glm::normalize(Vec3(inverseView[1]));
    f.forward = glm::normalize(Vec3(inverseView[2]));
    f.cameraPosition = Vec3(inverseView[3]);
    // For a 60 degree view this is tan 30, about 0.577; at 16:9 the x half becomes about 1.026.
    f.tanHalf.y = std::tan(0.5f * fov * kDeg2Rad);
    f.tanHalf.x = f.tanHalf.y * aspect;
    f.viewProjection = projection * view;

    f.view = ViewVolume::Of(f.viewProjection);
    // A sphere of radius r at distance d spans r / (d tan(fov/2)) of the
    // view's height.
    f.smallestRadiusPerMetre = profile_.smallestDrawn * f.tanHalf.y;
    // Doubled because Coarse compares a width, not a radius. With coarseBelow at 0.01 and a 60
    // degree view this is about 0.0115, so a part 1 m across turns coarse beyond some 87 m.
    f.coarseSizePerMetre = profile_.coarseBelow * 2.0f * f.tanHalf.y;
    // Before Gather, whose PassesFor tests each instance against the shadow box set here;
    // otherwise casters outside the view would be dropped.
    FitShadows(f);
    Gather(poses, f);
    PassClock clock(measurePasses_);
    DrawShadows(f);
    clock.Lap(stats_.passMs.shadow, stats_.passCpuMs.shadow);
    stats_.shadowMapped = f.shadowMapped;

    // A failed Begin drops the effect for this frame, so the anti-aliasing and the end of the
    // frame both go on as if none were asked for.
    if (focus && !depthOfField_.Begin(width, height)) focus = nullptr;
    const bool smoothed =
        antiAlias_.Begin(profile_.antiAlias, profile_.msaaSamples, width, height, focus);
    stats_.antiAlias = antiAlias_.active();
    // Set again here because the viewport is context-wide state and the shadow pass draws at the
    // map's own size.
    glViewport(0, 0, width, height);
    // The sky covers every pixel the meshes leave: colour needs no clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawMeshes(f);
    DrawSky(f);
    clock.Lap(stats_.passMs.opaque, stats_.passCpuMs.opaque);
    DrawEffects(f);
    clock.Lap(stats_.passMs.effects, stats_.passCpuMs.effects);
    if (smoothed) {
        // The targets end in the reverse order of their Begin calls: smoothing first, then the
        // depth of field over its result.
        antiAlias_.End(focus != nullptr);
        ++stats_.drawCalls;
    }
    if (focus) {
        depthOfField_.End(*focus, nearPlane, farPlane);
        stats_.drawCalls += 2;
    }
    clock.Lap(stats_.passMs.finish, stats_.passCpuMs.finish);
}

}  // namespace td
