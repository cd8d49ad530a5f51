#pragma once
// One unit mesh on the GPU plus a per-instance buffer (model matrix, normal
// matrix, colour, glow, material): every object of one shape goes out in a
// single instanced draw, uploaded once a frame and drawn by the shadow pass
// and the lit pass alike. The CPU side keeps its capacity between frames, so
// a steady frame
// allocates nothing.

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_builder.h"

namespace td {

inline constexpr float kMeshOwnMaterial = -1.0f;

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
    void Clear() { instances_.clear(); }
    void Add(const Mat4& model, const Color& color, float emissive = 0.0f,
             float material = kMeshOwnMaterial);
    // Sends this frame's instances to the GPU.
    void Upload();
    // Draws the instances last uploaded; the caller has the program bound.
    void DrawUploaded();
    // Upload and draw in one.
    void Draw() {
        Upload();
        DrawUploaded();
    }
    int count() const { return static_cast<int>(instances_.size()); }

  private:
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    int indexCount_ = 0;
    size_t gpuCapacity_ = 0;
    int uploaded_ = 0;
    std::vector<InstanceData> instances_;
};

}  // namespace td
