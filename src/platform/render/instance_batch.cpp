#include "platform/render/instance_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace td {

InstanceBatch::~InstanceBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    unsigned buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint32_t),
                 mesh.indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<int>(mesh.indices.size());

    // Vertex attributes: 0 position, 1 normal, 10 colour, 11 material.
    // Instance attributes: 2-5 model, 6-8 normal matrix, 9 colour, 12 glow,
    // 13 material.
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(
            2 + i, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offsetof(InstanceData, model) + sizeof(Vec4) * i));
        glVertexAttribDivisor(2 + i, 1);
    }
    const size_t normals[] = {offsetof(InstanceData, normal0), offsetof(InstanceData, normal1),
                              offsetof(InstanceData, normal2)};
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(6 + i);
        glVertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(normals[i]));
        glVertexAttribDivisor(6 + i, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(9, 1);
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, emissive)));
    glVertexAttribDivisor(12, 1);
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, material)));
    glVertexAttribDivisor(13, 1);
    glBindVertexArray(0);
}

void InstanceBatch::Add(const Mat4& model, const Color& color, float emissive, float material) {
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    instances_.push_back({model, n[0], n[1], n[2], color, emissive, material});
}

void InstanceBatch::Upload() {
    uploaded_ = static_cast<int>(instances_.size());
    if (instances_.empty() || !vao_) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(InstanceData);
    if (bytes > gpuCapacity_) {
        gpuCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void InstanceBatch::DrawUploaded() {
    if (uploaded_ == 0 || !vao_) return;
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, uploaded_);
    glBindVertexArray(0);
}

}  // namespace td
