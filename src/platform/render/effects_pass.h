#pragma once
// The blended effects over the lit scene: skid marks that wear off the road,
// tyre smoke lit by the sun, and sparks thrown where a car hits hard. Their buffers are made once;
// a frame uploads only the marks written since the last one and the live puffs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl_program.h"
#include "platform/render/skid_marks.h"
#include "platform/render/tyre_smoke.h"

namespace td {

// What the effects need of one frame's view and light.
struct EffectsView {
    const Mat4* viewProjection = nullptr;
    Vec3 cameraPosition{0.0f}, right{1, 0, 0}, up{0, 1, 0};
    Vec3 lightDirection{0, -1, 0};
    Vec3 fogColor{0.7f};
    float fogDensity = 0.0f;
    Vec3 smokeLit{0.9f}, smokeShade{0.6f};  // screen colours of the puffs' two sides
};

class EffectsPass {
  public:
    EffectsPass() = default;
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    // `prelude` goes before each fragment body (fog and tone functions).
    bool Init(const std::string& prelude, std::string& error);
    // Marks and smoke from every simulated car's wheels over `dt` of game
    // time, sparks from their new hits; `smokeShare` thins the puffs at
    // lower quality, `sparks` false throws none.
    void Sample(float dt, float smokeShare, bool sparks);
    int DrawSkids(const EffectsView& v);  // draw calls made
    int DrawSmoke(const EffectsView& v);
    int DrawSparks(const EffectsView& v);
    // A burst of sparks at `at`, as a hit of `speed` m/s throws.
    void ThrowSparks(Vec3 at, float speed);
    int sparkCount() const { return sparkCount_; }
    void Reset();

    SkidMarks& skids() { return skids_; }
    TyreSmoke& smoke() { return smoke_; }
    int skidQuads() const { return skids_.quadCount(); }
    int smokeParticles() const { return smokeCount_; }

    static constexpr int kSparkCapacity = 256;

  private:
    struct Spark {
        Vec3 position{0.0f}, velocity{0.0f};
        float age = 0.0f, life = 0.0f;
    };
    struct HitSeen {
        const void* car = nullptr;
        int count = 0;
    };
    void SetFog(const GlProgram& p, const EffectsView& v) const;
    void UpdateSparks(float dt);
    float Jitter();

    GlProgram skidProgram_, smokeProgram_;
    unsigned skidVao_ = 0, skidVertices_ = 0, skidIndices_ = 0;
    unsigned smokeVao_ = 0, smokeCorners_ = 0, smokeInstances_ = 0;
    std::vector<float> smokeData_;
    int smokeCount_ = 0;
    unsigned sparkVao_ = 0, sparkInstances_ = 0;
    std::array<Spark, kSparkCapacity> sparks_{};
    std::array<HitSeen, 16> hitsSeen_{};
    std::vector<float> sparkData_;
    int nextSpark_ = 0, sparkCount_ = 0;
    std::uint32_t seed_ = 0x2545F491u;
    SkidMarks skids_;
    TyreSmoke smoke_;
};

}  // namespace td
