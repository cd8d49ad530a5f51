/*
 * Draws many copies of one mesh with GL instancing, split between a shadow and a lit pass. Create
 * runs once, then each frame goes Clear, the Add calls, Upload, and a DrawUploaded for each pass.
 * Add collects instances in call order and counts them by pass kind; Upload sorts them into three
 * runs and sends them; DrawUploaded turns the counts saved by Upload into one contiguous slice of
 * the buffer. Because those counts are kept apart from the live ones, a Clear or Add after Upload
 * does not change what is drawn.
 */
#include "platform/render/instance_batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace td {

InstanceBatch::~InstanceBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    unsigned buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
    // GL ignores buffer names of 0, so a batch on which Create never ran needs no check here.
    glDeleteBuffers(3, buffers);
}

void InstanceBatch::Create(const MeshData& mesh) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, material)));
    glGenBuffers(1, &indexBuffer_);
    // The element buffer binding is part of the VAO's state, so it has to be made while the VAO is
    // bound; DrawUploaded then binds the VAO alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint32_t),
                 mesh.indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<int>(mesh.indices.size());
    meshKinds_ = 0;
    for (const MeshVertex& v : mesh.vertices) meshKinds_ |= KindBit(v.material);

    // Vertex attributes: 0 position, 1 normal, 10 colour, 11 material.
    // Instance attributes: 2-5 model, 6-8 normal matrix, 9 colour, 12 glow,
    // 13 material.
    glGenBuffers(1, &instanceBuffer_);
    for (int location = 2; location <= 13; ++location) {
        // These two advance per vertex. With a divisor of 1 they would hold a single vertex's
        // value for a whole instance.
        if (location == 10 || location == 11) continue;
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(0);
    glBindVertexArray(0);
}

void InstanceBatch::PointInstances(size_t first) {
    // Called with this batch's VAO bound. GL 3.3 has no base instance for
    // instanced draws, so a pass's range starts where its attributes point.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const size_t base = first * sizeof(InstanceData);
    auto point = [&](int location, int components, size_t offset) {
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset));
    };
    // A 4x4 matrix attribute takes four consecutive locations, one column each: column 2 goes to
    // location 4, two Vec4s into the model.
    for (int i = 0; i < 4; ++i) point(2 + i, 4, offsetof(InstanceData, model) + sizeof(Vec4) * i);
    point(6, 3, offsetof(InstanceData, normal0));
    point(7, 3, offsetof(InstanceData, normal1));
    point(8, 3, offsetof(InstanceData, normal2));
    point(9, 4, offsetof(InstanceData, color));
    point(12, 1, offsetof(InstanceData, emissive));
    point(13, 1, offsetof(InstanceData, material));
    // The VAO keeps these pointers between draws, so DrawUploaded compares against this and
    // re-points only when the start has moved.
    pointedAt_ = first;
}

void InstanceBatch::Clear() {
    instances_.clear();
    passes_.clear();
    shadowOnly_ = both_ = litOnly_ = 0;
    kinds_ = 0;
}

void InstanceBatch::Add(const Mat4& model, const Color& color, float emissive, float material,
                        unsigned passes) {
    passes &= kBothPasses;
    if (passes == 0) return;
    // After the mask and the zero check only three values remain, so whatever is neither both nor
    // shadow must be lit-only.
    ++(passes == kBothPasses ? both_ : (passes == kShadowPass ? shadowOnly_ : litOnly_));
    // The inverse-transpose keeps normals perpendicular to their surface under uneven scaling: a
    // scale of (2, 1, 1) gives a normal matrix with diagonal (0.5, 1, 1).
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    instances_.push_back({model, n[0], n[1], n[2], color, emissive, material});
    passes_.push_back(static_cast<unsigned char>(passes));
    // As the vertex shader picks: the instance's material, else the mesh's.
    if (passes & kLitPass) kinds_ |= material >= 0.0f ? KindBit(material) : meshKinds_;
}

int InstanceBatch::count(InstancePasses pass) const {
    return both_ + (pass == kShadowPass ? shadowOnly_ : litOnly_);
}

void InstanceBatch::Reserve(size_t count) {
    if (count <= reserved_) return;
    // Doubling, as the lists would grow themselves.
    reserved_ = std::max(count, 2 * reserved_);
    instances_.reserve(reserved_);
    ordered_.reserve(reserved_);
    passes_.reserve(reserved_);
}

void InstanceBatch::Upload() {
    // Saved before the early return, so that a frame with no instances draws nothing instead of
    // repeating the previous frame's ranges.
    uploadedShadowOnly_ = shadowOnly_;
    uploadedBoth_ = both_;
    uploadedLitOnly_ = litOnly_;
    const size_t total = instances_.size();
    if (total == 0 || !vao_) return;
    // Shadow-only first, then both, then lit-only, each in the order added.
    ordered_.resize(total);
    // Start of each run in the sorted buffer. With 2 shadow-only, 3 both and 1 lit-only these are
    // 0, 2 and 5; the shadow pass then draws 0 to 4 and the lit pass 2 to 5, sharing the middle
    // run.
    size_t next[3] = {0, static_cast<size_t>(shadowOnly_),
                      static_cast<size_t>(shadowOnly_ + both_)};
    for (size_t i = 0; i < total; ++i) {
        const unsigned passes = passes_[i];
        const int kind = passes == kShadowPass ? 0 : (passes == kBothPasses ? 1 : 2);
        ordered_[next[kind]++] = instances_[i];
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = total * sizeof(InstanceData);
    if (bytes > gpuCapacity_) {
        // Doubling spares a reallocation each time the count creeps up. The buffer keeps its name,
        // so the attribute pointers held by the VAO stay valid.
        gpuCapacity_ = std::max(bytes * 2, reserved_ * sizeof(InstanceData));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ordered_.data());
}

void InstanceBatch::DrawUploaded(InstancePasses pass) {
    const bool shadow = pass == kShadowPass;
    const int count = uploadedBoth_ + (shadow ? uploadedShadowOnly_ : uploadedLitOnly_);
    if (count == 0 || !vao_) return;
    const auto first = static_cast<size_t>(shadow ? 0 : uploadedShadowOnly_);
    glBindVertexArray(vao_);
    if (first != pointedAt_) PointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace td
