#pragma once
// The 3D pass: sky, lit and fogged MeshRenderers (instanced per shape), blob
// shadows, skid marks and tyre smoke, seen from Camera::main(), through the
// camera's depth of field when it carries an enabled DepthOfField. Needs a
// current GL context; everything it keeps between frames is reused, so a
// steady frame allocates nothing once the scene has been seen.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/render/depth_of_field_pass.h"
#include "platform/render/gl_program.h"
#include "platform/render/instance_batch.h"
#include "platform/render/skid_marks.h"
#include "platform/render/tyre_smoke.h"

namespace td {

class PoseInterpolator;

struct SceneRenderStats {
    int meshInstances = 0;
    int drawCalls = 0;
    int skidQuads = 0;
    int smokeParticles = 0;
};

class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws one frame into the current framebuffer. `poses` may be null;
    // `dt` is the frame's game time (smoke drifts with it).
    void Render(int width, int height, const PoseInterpolator* poses, float dt);
    // Forget marks and smoke (a new scene).
    void ResetEffects();

    const SceneRenderStats& stats() const { return stats_; }
    SkidMarks& skidMarks() { return skids_; }
    TyreSmoke& smoke() { return smoke_; }

  private:
    struct Frame;
    void Gather(const PoseInterpolator* poses);
    // `model` null: the CarBody primitives; else a library car and its wheels.
    void AddCar(const MeshRenderer& mr, const Mat4& world, const Mat4* correction,
                const LibraryMesh* model);
    void AddCustom(const MeshRenderer& mr, const Mat4& world, const Mat4* correction);
    InstanceBatch* CustomBatch(int id);
    void AddBlob(const Mat4& world, Vec3 size, float groundY, bool hasGround);
    void SampleEffects(float dt);
    void DrawSky(const Frame& f);
    void DrawMeshes(const Frame& f);
    void DrawSkids(const Frame& f);
    void DrawSmoke(const Frame& f);
    void SetFog(const GlProgram& p, const Frame& f);
    const std::vector<CarPart>& PartsFor(Vec3 size);

    GlProgram meshProgram_, blobProgram_, skyProgram_, skidProgram_, smokeProgram_;
    std::array<InstanceBatch, 6> batches_;  // indexed by MeshShape; CarBody unused
    // Library meshes, uploaded when first seen, indexed by id.
    std::vector<std::unique_ptr<InstanceBatch>> custom_;
    const MeshLibrary* library_ = nullptr;
    unsigned librarySerial_ = 0;
    InstanceBatch blobs_;
    unsigned skyVao_ = 0;
    unsigned skidVao_ = 0, skidVertices_ = 0, skidIndices_ = 0;
    unsigned smokeVao_ = 0, smokeCorners_ = 0, smokeInstances_ = 0;
    std::vector<float> smokeData_;
    DepthOfFieldPass depthOfField_;
    SkidMarks skids_;
    TyreSmoke smoke_;
    std::vector<std::pair<Vec3, std::vector<CarPart>>> carParts_;
    SceneRenderStats stats_;
};

}  // namespace td
