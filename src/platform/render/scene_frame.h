#pragma once
// What the SceneRenderer's passes share within one frame, and the colour
// helpers they agree on; private to the renderer's own files.

#include "platform/engine/math.h"
#include "platform/render/gl_program.h"
#include "platform/render/instance_batch.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sky_palette.h"
#include "platform/render/view_volume.h"

namespace td {

// Everything one frame's passes share, worked out once.
struct SceneRenderer::Frame {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Vec2 tanHalf{1.0f};
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Vec3 lightColor{1.0f};                        // linear
    Vec3 skyAmbient{0.2f}, groundAmbient{0.05f};  // linear
    Vec3 fogColor{0.7f};
    float fogDensity = 0.0f;
    const SkyPalette* sky = nullptr;
    bool shadowMapped = false;
    ViewVolume view, shadowBox;
    // Objects whose radius is less than this share of their distance are
    // too small on screen to be drawn lit (QualityProfile::smallestDrawn).
    float smallestRadiusPerMetre = 0.0f;
    // A round part less than this many metres across per metre of its
    // distance is drawn with its coarse stand-in (QualityProfile::coarseBelow).
    float coarseSizePerMetre = 0.0f;
    bool Coarse(Vec3 centre, float size) const {
        return size < coarseSizePerMetre * glm::length(centre - cameraPosition);
    }
    // The passes (InstancePasses bits) an instance bounded by this sphere is
    // drawn in: the lit pass when it shows, the shadow pass when it can cast
    // into the sun's shadow box; none, and it is not drawn at all.
    unsigned PassesFor(Vec3 centre, float radius) const {
        unsigned passes = view.Touches(centre, radius) ? unsigned{kLitPass} : 0u;
        if (passes && radius < smallestRadiusPerMetre * glm::length(centre - cameraPosition))
            passes = 0;
        if (shadowMapped && shadowBox.Touches(centre, radius)) passes |= kShadowPass;
        return passes;
    }
};

namespace scene {

// The exposure of the filmic curve: a white wall in full sun comes out near
// white, the tarmac a deep grey.
inline constexpr float kExposure = 1.7f;
// Texture units of the lit pass.
inline constexpr int kShadowUnit = 1, kDetailUnit = 2;

void SetVec3(const GlProgram& p, const char* name, Vec3 v);
Vec3 ToLinear(Vec3 c);
// The lit shader's tone curve on the CPU, for colours worked out once a frame.
Vec3 ToScreen(Vec3 x);

}  // namespace scene
}  // namespace td
