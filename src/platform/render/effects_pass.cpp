/*
 * Turns the state of simulated cars into skid marks, smoke puffs and sparks, and draws them as
 * blended geometry. Sample advances the simulation once a frame on the CPU; the draw methods then
 * upload what they need and issue at most one draw call each. Smoke and sparks share a shader
 * program and a corner quad, but each has its own vertex array and instance buffer. Init has to
 * succeed before the first draw, and Reset empties the effects without touching the GL objects.
 */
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

// GL ignores zero names, so this also works when Init never ran or stopped early. The corner
// buffer is listed once although two vertex arrays use it.
EffectsPass::~EffectsPass() {
    unsigned vaos[] = {skidVao_, smokeVao_, sparkVao_};
    glDeleteVertexArrays(3, vaos);
    unsigned buffers[] = {skidVertices_, skidIndices_, smokeCorners_, smokeInstances_,
                          sparkInstances_};
    glDeleteBuffers(5, buffers);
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
    // Reserves four vertices for each quad of the ring without filling them; DrawSkids later
    // uploads just the quads that changed.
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
    // Each quad becomes two triangles over its own four vertices: quad 2 yields 8, 9, 10 and 8,
    // 10, 11.
    for (std::uint32_t q = 0; q < SkidMarks::kCapacity; ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    glGenBuffers(1, &skidIndices_);
    // The vertex array remembers this binding, so it has to happen while skidVao_ is bound.
    // DrawSkids then needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skidIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(),
                 GL_STATIC_DRAW);

    // Smoke: a shared corner quad and per-particle (x, y, z, size, alpha).
    glGenVertexArrays(1, &smokeVao_);
    glBindVertexArray(smokeVao_);
    // Two triangles covering a unit square centred on zero, drawn once per instance.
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
    // A divisor of 1 moves this attribute on once per instance. Without it each corner would read
    // a different particle's values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    // Sparks: the smoke's corner quad, their own instances in its layout.
    glGenVertexArrays(1, &sparkVao_);
    glBindVertexArray(sparkVao_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeCorners_);
    glEnableVertexAttribArray(0);
    // The pointer call captures whichever array buffer is bound at that moment, so the corners
    // must be set up before sparkInstances_ is bound.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &sparkInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, sparkInstances_);
    glBufferData(GL_ARRAY_BUFFER, kSparkCapacity * 5 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    // Unbinding keeps later attribute or index buffer calls from changing the spark setup.
    glBindVertexArray(0);
    // Room for five floats per particle up front, so filling the lists during a frame doesn't have
    // to grow them.
    smokeData_.reserve(TyreSmoke::kCapacity * 5);
    sparkData_.reserve(kSparkCapacity * 5);
    return true;
}

// A pseudo-random step that relies on unsigned wrap-around. The low 8 bits are dropped because
// they repeat soonest in this kind of generator, and the 24 left fit a float exactly. The result
// runs from -1 up to but not including 1; a shifted value of 8388608, half the range, gives 0.
float EffectsPass::Jitter() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void EffectsPass::ThrowSparks(Vec3 at, float speed) {
    // A hit at speed 0 throws 8 sparks, at 5 it throws 28, and from 10 upwards the limit of 48
    // holds.
    const int count = std::clamp(static_cast<int>(8.0f + 4.0f * speed), 8, 48);
    for (int i = 0; i < count; ++i) {
        Spark& s = sparks_[static_cast<size_t>(nextSpark_)];
        // The slots form a ring, so a new spark replaces the oldest one even if that is still
        // alive. Five full bursts of 48 fit in the 256 slots.
        nextSpark_ = (nextSpark_ + 1) % kSparkCapacity;
        s.position = at + Vec3(0.0f, 0.3f, 0.0f);
        // Sideways speed stays within 4 on each axis, while the upward speed runs from 2 to just
        // under 7, so every spark starts by rising.
        s.velocity = Vec3(Jitter() * 4.0f, 2.0f + 2.5f * (Jitter() + 1.0f), Jitter() * 4.0f);
        s.age = 0.0f;
        // Between 0.15 and 0.55 seconds. It must stay above zero because DrawSparks divides by it.
        s.life = 0.35f + 0.2f * Jitter();
    }
}

void EffectsPass::UpdateSparks(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    for (Spark& s : sparks_) {
        // An unused slot has age and life both zero, so it counts as dead without a separate flag.
        if (s.age >= s.life) continue;
        s.age += dt;
        s.velocity.y -= 9.81f * dt;
        s.position += s.velocity * dt;
        if (s.position.y < 0.02f) {  // skip off the road
            // Lifted back to the floor height, the spark keeps 40 percent of its vertical speed:
            // falling at 5, it rises at 2.
            s.position.y = 0.02f;
            s.velocity.y = -0.4f * s.velocity.y;
        }
    }
}

void EffectsPass::Reset() {
    skids_.Clear();
    smoke_.Clear();
    sparks_.fill(Spark{});
    // Forgetting the counts means the next Sample records each car's current count as already
    // seen, so old hits throw nothing.
    hitsSeen_.fill(HitSeen{});
}

void EffectsPass::Sample(float dt, float smokeShare, bool sparks) {
    skids_.Advance(dt);
    // Lower quality thins the puffs.
    for (const WheelTracks* car : WheelTracks::All()) {
        if (!car->simulated || !car->isActiveAndEnabled()) continue;
        for (int i = 0; i < static_cast<int>(car->wheels.size()); ++i) {
            const WheelTrack& w = car->wheels[static_cast<size_t>(i)];
            skids_.Sample(car, i, w, car->tyreWidth);
            smoke_.Sample(car, i, w, dt, smokeShare);
        }
        // A hit counted since the last frame throws sparks once.
        HitSeen* seen = nullptr;
        // Cars are matched by address alone; the stored pointer is never followed.
        for (HitSeen& h : hitsSeen_)
            if (h.car == car) seen = &h;
        // A car met for the first time takes a free slot and starts from its present count, so
        // earlier hits throw no sparks. With all 16 slots taken, its address modulo 16 picks the
        // one to overwrite.
        if (!seen) {
            for (HitSeen& h : hitsSeen_)
                if (!h.car) seen = &h;
            if (!seen) seen = &hitsSeen_[reinterpret_cast<std::uintptr_t>(car) % hitsSeen_.size()];
            *seen = HitSeen{car, car->impactCount};
        }
        if (car->impactCount != seen->count) {
            // Stored even when sparks are off, so turning them on later doesn't replay old hits. A
            // count that jumped by three still gives one burst.
            seen->count = car->impactCount;
            if (sparks && car->impactSparks) ThrowSparks(car->impactPoint, car->impactSpeed);
        }
    }
    smoke_.Update(dt);
    // Runs after the cars are sampled, so sparks thrown in this call already move by `dt`.
    UpdateSparks(dt);
}

// The program has to be in use already, as the uniforms go to the current one.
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
        // Splits a run that passes the end of the ring. With a capacity of 1000, 25 quads from 990
        // upload as 10 at the end and 15 at the start.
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

// Packs the living particles at the front of the buffer, so the instance count alone decides what
// is drawn and stale data behind it is ignored.
int EffectsPass::DrawSmoke(const EffectsView& v) {
    smokeData_.clear();
    for (const SmokeParticle& p : smoke_.particles()) {
        if (!p.alive()) continue;
        smokeData_.insert(smokeData_.end(),
                          {p.position.x, p.position.y, p.position.z, p.currentSize(), p.alpha()});
    }
    // Set before the early return, so the reported count drops to 0 once the last puff has gone.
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

int EffectsPass::DrawSparks(const EffectsView& v) {
    sparkData_.clear();
    for (const Spark& s : sparks_) {
        if (s.age >= s.life) continue;
        // The share of life used. At 0.5 the size is 0.105 and the alpha 0.75; near the end they
        // approach 0.07 and 0, so a spark shrinks evenly but fades mostly late.
        const float t = s.age / s.life;
        sparkData_.insert(sparkData_.end(), {s.position.x, s.position.y, s.position.z,
                                             0.14f * (1.0f - 0.5f * t), 1.0f - t * t});
    }
    sparkCount_ = static_cast<int>(sparkData_.size() / 5);
    if (sparkCount_ == 0) return 0;
    glBindVertexArray(sparkVao_);
    glBindBuffer(GL_ARRAY_BUFFER, sparkInstances_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sparkData_.size() * sizeof(float)),
                    sparkData_.data());
    // The smoke's billboards in a hot orange, opaque at their core so they
    // read over bright concrete as over dark tarmac.
    smokeProgram_.Use();
    // The program is shared, so every uniform is set again here as in DrawSmoke. Neither method
    // depends on which ran last, and the colours don't leak from one into the other.
    glUniformMatrix4fv(smokeProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &(*v.viewProjection)[0][0]);
    SetVec3(smokeProgram_, "uCameraRight", v.right);
    SetVec3(smokeProgram_, "uCameraUp", v.up);
    SetVec3(smokeProgram_, "uLightDirection", v.lightDirection);
    SetVec3(smokeProgram_, "uSmokeLit", Vec3(1.0f, 0.8f, 0.3f));
    SetVec3(smokeProgram_, "uSmokeShade", Vec3(1.0f, 0.55f, 0.1f));
    SetFog(smokeProgram_, v);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, sparkCount_);
    return 1;
}

}  // namespace td
