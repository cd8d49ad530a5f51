#include "platform/render/effects_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/engine/wheel_tracks.h"
#include "platform/render/scene_shaders.h"

namespace td {
namespace {

void SetVec3(const GlProgram& p, const char* name, Vec3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

}  // namespace

EffectsPass::~EffectsPass() {
    unsigned vaos[] = {skidVao_, smokeVao_};
    glDeleteVertexArrays(2, vaos);
    unsigned buffers[] = {skidVertices_, skidIndices_, smokeCorners_, smokeInstances_};
    glDeleteBuffers(4, buffers);
}

bool EffectsPass::Init(const std::string& prelude, std::string& error) {
    if (!skidProgram_.Build(shaders::kSkidVertex, prelude + shaders::kSkidFragment, error) ||
        !smokeProgram_.Build(shaders::kSmokeVertex, prelude + shaders::kSmokeFragment, error))
        return false;

    // Skid marks: one vertex buffer rewritten where marks change; the index
    // pattern of the quad ring never changes.
    glGenVertexArrays(1, &skidVao_);
    glBindVertexArray(skidVao_);
    glGenBuffers(1, &skidVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, skidVertices_);
    glBufferData(GL_ARRAY_BUFFER, SkidMarks::kCapacity * 4 * sizeof(SkidVertex), nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkidVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(SkidVertex),
                          reinterpret_cast<void*>(offsetof(SkidVertex, alpha)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(SkidVertex),
                          reinterpret_cast<void*>(offsetof(SkidVertex, born)));
    std::vector<std::uint32_t> indices;
    indices.reserve(SkidMarks::kCapacity * 6);
    for (std::uint32_t q = 0; q < SkidMarks::kCapacity; ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    glGenBuffers(1, &skidIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skidIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(),
                 GL_STATIC_DRAW);

    // Smoke: a shared corner quad and per-particle (x, y, z, size, alpha).
    glGenVertexArrays(1, &smokeVao_);
    glBindVertexArray(smokeVao_);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glGenBuffers(1, &smokeCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &smokeInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeInstances_);
    glBufferData(GL_ARRAY_BUFFER, TyreSmoke::kCapacity * 5 * sizeof(float), nullptr,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    smokeData_.reserve(TyreSmoke::kCapacity * 5);
    return true;
}

void EffectsPass::Reset() {
    skids_.Clear();
    smoke_.Clear();
}

void EffectsPass::Sample(float dt, float smokeShare) {
    skids_.Advance(dt);
    // Lower quality hands the smoke a shorter slice of the frame: fewer puffs.
    const float smokeDt = dt * std::clamp(smokeShare, 0.0f, 1.0f);
    for (const WheelTracks* car : WheelTracks::All()) {
        if (!car->simulated || !car->isActiveAndEnabled()) continue;
        for (int i = 0; i < static_cast<int>(car->wheels.size()); ++i) {
            const WheelTrack& w = car->wheels[static_cast<size_t>(i)];
            skids_.Sample(car, i, w, car->tyreWidth);
            smoke_.Sample(car, i, w, smokeDt);
        }
    }
    smoke_.Update(dt);
}

void EffectsPass::SetFog(const GlProgram& p, const EffectsView& v) const {
    SetVec3(p, "uCameraPosition", v.cameraPosition);
    SetVec3(p, "uFogColor", v.fogColor);
    glUniform1f(p.Uniform("uFogDensity"), v.fogDensity);
}

int EffectsPass::DrawSkids(const EffectsView& v) {
    if (skids_.quadCount() == 0) return 0;
    glBindVertexArray(skidVao_);
    // Only the quads written since the last frame, in one or two runs.
    const SkidMarks::QuadRun changed = skids_.TakeChanges();
    if (changed.count > 0) {
        glBindBuffer(GL_ARRAY_BUFFER, skidVertices_);
        const int first = changed.first;
        const int tail = std::min(changed.count, SkidMarks::kCapacity - first);
        auto upload = [this](int quad, int quads) {
            constexpr GLsizeiptr kQuadBytes = 4 * sizeof(SkidVertex);
            glBufferSubData(GL_ARRAY_BUFFER, quad * kQuadBytes, quads * kQuadBytes,
                            &skids_.vertices()[static_cast<size_t>(quad) * 4]);
        };
        upload(first, tail);
        if (changed.count > tail) upload(0, changed.count - tail);
    }
    skidProgram_.Use();
    glUniformMatrix4fv(skidProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &(*v.viewProjection)[0][0]);
    glUniform1f(skidProgram_.Uniform("uTime"), skids_.now());
    glUniform1f(skidProgram_.Uniform("uHold"), SkidMarks::kHoldSeconds);
    glUniform1f(skidProgram_.Uniform("uFade"), SkidMarks::kFadeSeconds);
    SetFog(skidProgram_, v);
    // Unused ring slots hold zero-alpha quads, so drawing the filled prefix
    // (or the whole ring once it wrapped) is enough.
    glDrawElements(GL_TRIANGLES, skids_.quadCount() * 6, GL_UNSIGNED_INT, nullptr);
    return 1;
}

int EffectsPass::DrawSmoke(const EffectsView& v) {
    smokeData_.clear();
    for (const SmokeParticle& p : smoke_.particles()) {
        if (!p.alive()) continue;
        smokeData_.insert(smokeData_.end(),
                          {p.position.x, p.position.y, p.position.z, p.currentSize(), p.alpha()});
    }
    smokeCount_ = static_cast<int>(smokeData_.size() / 5);
    if (smokeCount_ == 0) return 0;
    glBindVertexArray(smokeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeInstances_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(smokeData_.size() * sizeof(float)),
                    smokeData_.data());
    smokeProgram_.Use();
    glUniformMatrix4fv(smokeProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &(*v.viewProjection)[0][0]);
    SetVec3(smokeProgram_, "uCameraRight", v.right);
    SetVec3(smokeProgram_, "uCameraUp", v.up);
    SetVec3(smokeProgram_, "uLightDirection", v.lightDirection);
    SetVec3(smokeProgram_, "uSmokeLit", v.smokeLit);
    SetVec3(smokeProgram_, "uSmokeShade", v.smokeShade);
    SetFog(smokeProgram_, v);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, smokeCount_);
    return 1;
}

}  // namespace td
