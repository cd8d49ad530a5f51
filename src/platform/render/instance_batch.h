#pragma once
// One unit mesh on the GPU plus a per-instance buffer (model matrix, normal
// matrix, colour, glow, material): every object of one shape goes out in a
// single instanced draw per pass, uploaded once a frame. Each instance says
// which passes need it (in view, in the sun's shadow box, or both); the
// buffer holds the shadow-only ones first, then those of both, then the
// view-only ones, so each pass draws one contiguous range and neither pays
// for the other's instances. The CPU side keeps its capacity between frames,
// so a steady frame allocates nothing.

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/material_kinds.h"
#include "platform/render/mesh_builder.h"

namespace td {

inline constexpr float kMeshOwnMaterial = -1.0f;

// The passes an instance is drawn in, as bits.
enum InstancePasses : unsigned char {
    kLitPass = 1,
    kShadowPass = 2,
    kBothPasses = kLitPass | kShadowPass,
};

struct InstanceData {
    Mat4 model;
    Vec3 normal0, normal1, normal2;  // inverse-transpose of the model's 3x3
    Color color;
    float emissive;  // brake lights' glow, 0..1
    // The MeshMaterial a shape is drawn in; kMeshOwnMaterial for a library
    // mesh, whose vertices say it part by part.
    float material;
};

class InstanceBatch {
  public:
    InstanceBatch() = default;
    ~InstanceBatch();
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;

    void Create(const MeshData& mesh);
    void Clear();
    // `passes`: the InstancePasses bits that draw it; none, and it is dropped.
    void Add(const Mat4& model, const Color& color, float emissive = 0.0f,
             float material = kMeshOwnMaterial, unsigned passes = kBothPasses);
    // Room for at least `count` instances here and on the GPU, kept from
    // then on.
    void Reserve(size_t count);
    // Sends this frame's instances to the GPU.
    void Upload();
    // Draws the instances last uploaded for `pass` (kLitPass or
    // kShadowPass); the caller has the program bound.
    void DrawUploaded(InstancePasses pass = kLitPass);
    // Upload and draw in one.
    void Draw() {
        Upload();
        DrawUploaded();
    }
    // This frame's instances, all of them or those `pass` draws.
    int count() const { return static_cast<int>(instances_.size()); }
    int count(InstancePasses pass) const;
    // The MeshMaterial kinds this frame's instances are drawn in, as bits
    // (1 << kind), from their own material or, for a library mesh, its
    // vertices': the lit pass leaves out the shader code none of them uses.
    unsigned kinds() const { return kinds_; }

  private:
    // Points the instance attributes at the instance `first` of the buffer.
    void PointInstances(size_t first);

    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    int indexCount_ = 0;
    size_t gpuCapacity_ = 0;  // bytes
    size_t reserved_ = 0;     // instances
    size_t pointedAt_ = 0;
    // This frame's instances in the order added, each with its passes, and
    // how many there are of each kind; `ordered_` is what goes to the GPU.
    // One list and its copy grow only with the frame's whole count, as
    // instances moving between passes change none of them.
    std::vector<InstanceData> instances_, ordered_;
    std::vector<unsigned char> passes_;
    int shadowOnly_ = 0, both_ = 0, litOnly_ = 0;
    unsigned meshKinds_ = 0;  // the kinds the mesh's vertices give
    unsigned kinds_ = 0;
    int uploadedShadowOnly_ = 0, uploadedBoth_ = 0, uploadedLitOnly_ = 0;
};

}  // namespace td
