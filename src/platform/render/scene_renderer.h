#pragma once
// The 3D pass: the sun's shadow map, sky, lit and fogged MeshRenderers
// (instanced per shape) with their materials, skid marks and tyre smoke,
// seen from Camera::main(), smoothed by MSAA or FXAA and through the
// camera's depth of field when it carries an enabled DepthOfField. Needs a
// current GL context; everything it keeps between frames is reused, so a
// steady frame allocates nothing once the scene has been seen.
//
// What cannot be had is logged once and done without: a shadow map the
// driver refuses leaves blob shadows, a lit shader that does not build a
// plain one, an anti-aliasing framebuffer that cannot be made plain edges.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/render/anti_alias_pass.h"
#include "platform/render/depth_of_field_pass.h"
#include "platform/render/effects_pass.h"
#include "platform/render/gl_program.h"
#include "platform/render/instance_batch.h"
#include "platform/render/lit_shaders.h"
#include "platform/render/render_quality.h"
#include "platform/render/shadow_map.h"

namespace td {

class PoseInterpolator;

// The passes of one frame, each to its end on the GPU.
struct ScenePassTimes {
    float shadow = 0.0f;   // the sun's shadow map
    float opaque = 0.0f;   // the lit meshes and the sky
    float effects = 0.0f;  // skid marks, blob shadows, smoke and sparks
    float finish = 0.0f;   // anti-aliasing's resolve or filter, depth of field
};

struct SceneRenderStats {
    int meshInstances = 0;    // drawn lit
    int shadowInstances = 0;  // drawn into the shadow map
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int coarseInstances = 0;  // drawn with a stand-in of fewer facets
    int skidQuads = 0;
    int smokeParticles = 0;
    int sparks = 0;
    bool shadowMapped = false;  // this frame's shadows came from the shadow map
    // With MeasurePasses on: wall and process CPU milliseconds of each pass.
    ScenePassTimes passMs, passCpuMs;
    AntiAlias antiAlias = AntiAlias::None;
};

// Failures to act out, for the tests of the fallbacks.
struct RenderFaults {
    bool breakLitShader = false;   // the lit mesh shader fails to compile
    bool refuseShadowMap = false;  // no depth texture framebuffer
    bool refuseAntiAlias = false;  // no MSAA or FXAA framebuffer
};

class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error, const RenderFaults& faults = {});
    void SetQuality(RenderQuality quality);
    RenderQuality quality() const { return quality_; }
    // Draws one frame into the current framebuffer. `poses` may be null;
    // `dt` is the frame's game time (smoke drifts with it).
    void Render(int width, int height, const PoseInterpolator* poses, float dt);
    // Forget marks and smoke (a new scene).
    void ResetEffects();

    const SceneRenderStats& stats() const { return stats_; }
    SkidMarks& skidMarks() { return effects_.skids(); }
    TyreSmoke& smoke() { return effects_.smoke(); }
    EffectsPass& effects() { return effects_; }
    bool litShaderPlain() const { return plainLit_; }
    bool shadowMapAvailable() const { return shadowMapWorks_; }
    // Times each pass to its end on the GPU (a glFinish after each), for the
    // benchmark: it stalls the pipeline, so it is off in play.
    void MeasurePasses(bool on) { measurePasses_ = on; }
    // The most MSAA samples the context gives; 0 where it has none.
    int maxSamples() const { return antiAlias_.maxSamples(); }

  private:
    struct Frame;
    void Gather(const PoseInterpolator* poses, const Frame& f);
    // `model` null: the CarBody primitives; else a library car and its wheels.
    void AddCar(const MeshRenderer& mr, const Mat4& world, const Mat4* correction,
                const LibraryMesh* model);
    void AddCustom(const MeshRenderer& mr, const Mat4& world, const Mat4* correction);
    InstanceBatch* CustomBatch(int id);
    // The batch of library mesh `id` placed by `world`, or of its coarse
    // stand-in where that is small on screen.
    InstanceBatch* LibraryBatch(int id, const Mat4& world);
    // The batch a unit shape placed by `model` goes to: a round one small
    // on screen to its coarse stand-in's.
    InstanceBatch& ShapeBatch(MeshShape shape, const Mat4& model);
    // Room in both for the instances of both, which pass between them.
    static void ShareRoom(InstanceBatch& fine, InstanceBatch& coarse);
    // The closed unit shapes' batches, the coarse round ones among them.
    std::array<InstanceBatch*, 6> SolidBatches();
    void AddBlob(const Mat4& world, Vec3 size, float groundY, bool hasGround);
    void FitShadows(Frame& f);
    void DrawShadows(const Frame& f);
    void DrawSky(const Frame& f);
    // Calls `draw` on every opaque batch with something in it, nearest
    // kinds first, with the culling each kind takes.
    void DrawOpaque(auto&& draw);
    // The level asks for the ground's detail and its texture was made.
    bool GroundDetailOn() const { return profile_.groundDetail && groundDetail_ != 0; }
    // Binds a lit shader variant and gives it the frame's light, sky and fog.
    void UseLit(const GlProgram& lit, const Frame& f);
    void DrawMeshes(const Frame& f);
    void DrawBlobs(const Frame& f);
    void DrawEffects(const Frame& f);
    void SetFog(const GlProgram& p, const Frame& f);
    const std::vector<CarPart>& PartsFor(Vec3 size);

    LitShaders litShaders_;
    GlProgram shadowProgram_, blobProgram_, skyProgram_, sunProgram_;
    std::array<InstanceBatch, 6> batches_;  // indexed by MeshShape; CarBody unused
    // Cylinders and cones of kCoarseRoundSegments, for those small on screen.
    InstanceBatch coarseCylinders_, coarseCones_;
    // Library meshes, uploaded when first seen, indexed by id.
    std::vector<std::unique_ptr<InstanceBatch>> custom_;
    const MeshLibrary* library_ = nullptr;
    unsigned librarySerial_ = 0;
    InstanceBatch blobs_;
    unsigned skyVao_ = 0;
    unsigned groundDetail_ = 0;
    ShadowMap shadowMap_;
    AntiAliasPass antiAlias_;
    DepthOfFieldPass depthOfField_;
    EffectsPass effects_;
    std::vector<std::pair<Vec3, std::vector<CarPart>>> carParts_;
    SceneRenderStats stats_;
    RenderFaults faults_;
    RenderQuality quality_ = RenderQuality::High;
    QualityProfile profile_ = ProfileFor(RenderQuality::High);
    bool plainLit_ = false;
    bool shadowMapWorks_ = true;
    bool measurePasses_ = false;
    const Frame* frame_ = nullptr;  // the frame Gather works for
};

}  // namespace td
