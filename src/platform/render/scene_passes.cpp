// The SceneRenderer's passes over a gathered frame: the sun's shadow map,
// the lit meshes, the sky behind them, the blob shadows and the blended
// effects.

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/scene_frame.h"
#include "platform/render/scene_shaders.h"

namespace td {

namespace scene {

void SetVec3(const GlProgram& p, const char* name, Vec3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

Vec3 ToLinear(Vec3 c) {
    return glm::pow(glm::max(c, Vec3(0.0f)), Vec3(2.2f));
}

Vec3 ToScreen(Vec3 x) {
    x *= kExposure;
    const Vec3 mapped =
        glm::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
    return glm::pow(mapped, Vec3(1.0f / 2.2f));
}

}  // namespace scene

using scene::SetVec3;
using scene::ToLinear;

void SceneRenderer::SetFog(const GlProgram& p, const Frame& f) {
    SetVec3(p, "uCameraPosition", f.cameraPosition);
    SetVec3(p, "uFogColor", f.fogColor);
    glUniform1f(p.Uniform("uFogDensity"), f.fogDensity);
}

void SceneRenderer::FitShadows(Frame& f) {
    if (profile_.shadowMapSize <= 0 || !shadowMapWorks_ || !shadowMap_.ready()) return;
    // Cover the ground ahead of the camera, where the car and its
    // surroundings are; looking straight down, the ground below it.
    const float radius = profile_.shadowRadius;
    Vec3 ahead(f.forward.x, 0.0f, f.forward.z);
    const float flat = glm::length(ahead);
    ahead = flat > 0.2f ? ahead / flat * (0.55f * radius) : Vec3(0.0f);
    const Vec3 focus = Vec3(f.cameraPosition.x, 0.0f, f.cameraPosition.z) + ahead;
    shadowMap_.Fit(focus, radius, f.lightDirection);
    f.shadowBox = ViewVolume::Of(shadowMap_.lightViewProjection());
    f.shadowMapped = true;
}

std::array<InstanceBatch*, 6> SceneRenderer::SolidBatches() {
    auto shape = [this](MeshShape s) { return &batches_[static_cast<int>(s)]; };
    return {shape(MeshShape::Box),   shape(MeshShape::Cylinder), &coarseCylinders_,
            shape(MeshShape::Wedge), shape(MeshShape::Cone),     &coarseCones_};
}

void SceneRenderer::DrawShadows(const Frame& f) {
    if (!f.shadowMapped) return;
    shadowMap_.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &shadowMap_.lightViewProjection()[0][0]);
    // The solid shapes are closed: the faces turned to the sun are nearest
    // it, so those turned away are left out (the light's view is
    // right-handed: counter-clockwise is a face towards it). Planes lie on
    // the ground: they take shadows, they cast none worth a draw.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    for (InstanceBatch* batch : SolidBatches()) {
        if (batch->count(kShadowPass) == 0) continue;
        batch->DrawUploaded(kShadowPass);
        stats_.shadowInstances += batch->count(kShadowPass);
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_CULL_FACE);  // library meshes have thin pieces that cast from either side
    for (const auto& b : custom_) {
        if (!b || b->count(kShadowPass) == 0) continue;
        b->DrawUploaded(kShadowPass);
        stats_.shadowInstances += b->count(kShadowPass);
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowMap_.End();
    stats_.drawCalls += stats_.shadowDrawCalls;
}

void SceneRenderer::DrawSky(const Frame& f) {
    // After the meshes, at the far plane: only the pixels they left get
    // the sky's shading.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    auto view = [&f](const GlProgram& p) {
        p.Use();
        SetVec3(p, "uForward", f.forward);
        SetVec3(p, "uRight", f.right);
        SetVec3(p, "uUp", f.up);
        glUniform2f(p.Uniform("uTanHalf"), f.tanHalf.x, f.tanHalf.y);
        SetVec3(p, "uSunDirection", f.lightDirection);
        SetVec3(p, "uSunColor", f.sky->sunColor);
    };
    view(skyProgram_);
    SetVec3(skyProgram_, "uZenith", f.sky->zenith);
    SetVec3(skyProgram_, "uHorizon", f.sky->horizon);
    SetVec3(skyProgram_, "uGround", f.fogColor);
    glUniform2i(skyProgram_.Uniform("uCells"), shaders::kSkyColumns, shaders::kSkyRows);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::kSkyColumns * shaders::kSkyRows);
    ++stats_.drawCalls;
    // The sun's disc, where it is in front of the camera: its light is
    // below one step of colour some 8 degrees from its middle. Up to 84
    // degrees off the view's axis, so the widest windows still show it.
    const Vec3 toSun = -f.lightDirection;
    const float ahead = glm::dot(toSun, f.forward);
    if (ahead > 0.1f) {
        const Vec2 centre(glm::dot(toSun, f.right) / (ahead * f.tanHalf.x),
                          glm::dot(toSun, f.up) / (ahead * f.tanHalf.y));
        // Wide enough for the disc's 8 degrees wherever it is on screen.
        const float reach = std::tan(9.0f * kDeg2Rad) / (ahead * ahead);
        const Vec2 halfSize(reach / f.tanHalf.x, reach / f.tanHalf.y);
        if (std::fabs(centre.x) - halfSize.x < 1.0f && std::fabs(centre.y) - halfSize.y < 1.0f) {
            view(sunProgram_);
            glUniform2f(sunProgram_.Uniform("uSunCentre"), centre.x, centre.y);
            glUniform2f(sunProgram_.Uniform("uSunHalfSize"), halfSize.x, halfSize.y);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            glDisable(GL_BLEND);
            ++stats_.drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawOpaque(auto&& draw) {
    // Planes are seen from below when a camera dips under a ramp edge; they
    // are drawn two-sided.
    InstanceBatch& planes = batches_[static_cast<int>(MeshShape::Plane)];
    const bool groundFirst = profile_.groundFirst && planes.count(kLitPass) > 0;
    if (groundFirst) {
        // Handed to the rasteriser at once: software GL shades the ground on
        // its threads while this one sets up the rest of the scene, instead
        // of both waiting for the end of the pass.
        glDisable(GL_CULL_FACE);
        draw(planes);
        glFlush();
    }
    // Meshes wind counter-clockwise about their outward normals; through the
    // left-handed view that shows clockwise from outside.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Nearest first, so the depth test spares what they hide: library
    // meshes (the cars the camera follows), the solid shapes, and the
    // ground's planes last unless they went first.
    for (const auto& b : custom_)
        if (b && b->count(kLitPass) > 0) draw(*b);
    for (InstanceBatch* batch : SolidBatches())
        if (batch->count(kLitPass) > 0) draw(*batch);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (!groundFirst && planes.count(kLitPass) > 0) draw(planes);
}

void SceneRenderer::UseLit(const GlProgram& lit, const Frame& f) {
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, &f.viewProjection[0][0]);
    SetVec3(lit, "uLightDirection", f.lightDirection);
    SetVec3(lit, "uLightColor", f.lightColor);
    SetVec3(lit, "uSkyAmbient", f.skyAmbient);
    SetVec3(lit, "uGroundAmbient", f.groundAmbient);
    SetVec3(lit, "uZenith", ToLinear(f.sky->zenith));
    SetVec3(lit, "uHorizon", ToLinear(f.sky->horizon));
    SetVec3(lit, "uGroundColor", ToLinear(f.sky->ground));
    glUniform1f(lit.Uniform("uExposure"), scene::kExposure);
    SetFog(lit, f);
    if (f.shadowMapped) {
        glUniformMatrix4fv(lit.Uniform("uShadowMatrix"), 1, GL_FALSE,
                           &shadowMap_.shadowMatrix()[0][0]);
        const float texel = 1.0f / static_cast<float>(shadowMap_.size());
        glUniform2f(lit.Uniform("uShadowTexel"), texel, texel);
        glUniform1f(lit.Uniform("uShadowOffset"), 1.5f * shadowMap_.texelWorldSize());
    }
}

void SceneRenderer::DrawMeshes(const Frame& f) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool detail = GroundDetailOn();
    const int taps = f.shadowMapped ? profile_.shadowTaps : 0;
    if (f.shadowMapped) {
        glActiveTexture(GL_TEXTURE0 + scene::kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    }
    if (detail) {
        glActiveTexture(GL_TEXTURE0 + scene::kDetailUnit);
        glBindTexture(GL_TEXTURE_2D, groundDetail_);
    }
    glActiveTexture(GL_TEXTURE0);
    // Each batch with the variant its materials need: the ground has no
    // gloss, the cars and most scenery no detail.
    const GlProgram* bound = nullptr;
    DrawOpaque([&](InstanceBatch& batch) {
        const GlProgram& lit =
            litShaders_.ForKinds(taps, detail, profile_.clearCoat, batch.kinds());
        if (&lit != bound) {
            UseLit(lit, f);
            bound = &lit;
        }
        batch.DrawUploaded(kLitPass);
        stats_.meshInstances += batch.count(kLitPass);
        ++stats_.drawCalls;
    });
    for (int unit : {scene::kShadowUnit, scene::kDetailUnit}) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawBlobs(const Frame& f) {
    // The sun's shadow map casts real shadows; blobs stand in without one.
    if (f.shadowMapped || blobs_.count() == 0) return;
    blobProgram_.Use();
    glUniformMatrix4fv(blobProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &f.viewProjection[0][0]);
    blobs_.Draw();
    ++stats_.drawCalls;
}

void SceneRenderer::DrawEffects(const Frame& f) {
    // Decals and particles: blended over the opaque scene, not writing depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    EffectsView v;
    v.viewProjection = &f.viewProjection;
    v.cameraPosition = f.cameraPosition;
    v.right = f.right;
    v.up = f.up;
    v.lightDirection = f.lightDirection;
    v.fogColor = f.fogColor;
    v.fogDensity = f.fogDensity;
    // Smoke scatters light: the sunny side near white, the other in the
    // sky's light and some of the sun's through it.
    const Vec3 smoke = ToLinear(Vec3(0.95f));
    v.smokeLit = scene::ToScreen(smoke * (f.skyAmbient * 1.5f + f.lightColor * 1.1f));
    v.smokeShade = scene::ToScreen(smoke * (f.skyAmbient * 2.5f + f.lightColor * 0.45f));
    stats_.drawCalls += effects_.DrawSkids(v);
    stats_.skidQuads = effects_.skidQuads();
    DrawBlobs(f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += effects_.DrawSmoke(v);
    stats_.smokeParticles = effects_.smokeParticles();
    stats_.drawCalls += effects_.DrawSparks(v);
    stats_.sparks = effects_.sparkCount();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace td
