#include "platform/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/depth_of_field.h"
#include "platform/engine/game_object.h"
#include "platform/engine/light.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/render/ground_textures.h"
#include "platform/render/pose_interpolation.h"
#include "platform/render/scene_shaders.h"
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
    // Whether an instance bounded by this sphere shows or casts a shadow in
    // view; wholly outside both, it is not drawn at all.
    bool Needs(Vec3 centre, float radius) const {
        return view.Touches(centre, radius) || (shadowMapped && shadowBox.Touches(centre, radius));
    }
};

namespace {

// Zero extents would make the normal matrix singular (a plane has no height).
Vec3 SafeScale(Vec3 s) {
    auto fix = [](float v) { return std::fabs(v) < 1e-4f ? 1e-4f : v; };
    return {fix(s.x), fix(s.y), fix(s.z)};
}

Mat4 ShapeScale(MeshShape shape, Vec3 size) {
    if (shape == MeshShape::Plane) size.y = 1.0f;
    return glm::scale(Mat4(1.0f), SafeScale(size));
}

void SetVec3(const GlProgram& p, const char* name, Vec3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

// The exposure of the filmic curve: a white wall in full sun comes out near
// white, the tarmac a deep grey.
constexpr float kExposure = 1.7f;
// Texture units of the lit pass.
constexpr int kShadowUnit = 1, kDetailUnit = 2;
constexpr int kGroundDetailSize = 256;

Vec3 ToLinear(Vec3 c) {
    return glm::pow(glm::max(c, Vec3(0.0f)), Vec3(2.2f));
}

// The lit shader's tone curve on the CPU, for colours worked out once a frame.
Vec3 ToScreen(Vec3 x) {
    x *= kExposure;
    const Vec3 mapped =
        glm::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
    return glm::pow(mapped, Vec3(1.0f / 2.2f));
}

float MaterialValue(MeshMaterial material) {
    return static_cast<float>(material);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (groundDetail_) glDeleteTextures(1, &groundDetail_);
}

bool SceneRenderer::Init(std::string& error, const RenderFaults& faults) {
    faults_ = faults;
    const std::string shading = std::string(shaders::kFogFunction) + shaders::kToneFunctions;
    std::string litError;
    const std::string broken = faults.breakLitShader ? "this line breaks the shader;\n" : "";
    if (!meshProgram_.Build(shaders::kMeshVertex, broken + shading + shaders::kMeshFragment,
                            litError)) {
        Debug::LogError("Renderer: the lit mesh shader did not build; drawing plain light (" +
                        litError + ")");
        plainLit_ = true;
        if (!meshProgram_.Build(shaders::kMeshVertex,
                                "#define TD_PLAIN 1\n" + shading + shaders::kMeshFragment, error))
            return false;
    }
    meshProgram_.Use();
    glUniform1i(meshProgram_.Uniform("uShadowMap"), kShadowUnit);
    glUniform1i(meshProgram_.Uniform("uDetail"), kDetailUnit);
    glUseProgram(0);
    if (!blobProgram_.Build(shaders::kMeshVertex, shaders::kBlobFragment, error) ||
        !skyProgram_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !effects_.Init(shading, error) || !depthOfField_.Init(error))
        return false;
    std::string optional;
    if (plainLit_ ||
        !shadowProgram_.Build(shaders::kShadowVertex, shaders::kShadowFragment, optional)) {
        if (!plainLit_)
            Debug::LogError("Renderer: the shadow shader did not build; blob shadows (" + optional +
                            ")");
        shadowMapWorks_ = false;
    }
    if (!antiAlias_.Init(optional))
        Debug::LogError("Renderer: " + optional + "; edges drawn without smoothing");
    antiAlias_.RefuseTargets(faults.refuseAntiAlias);

    for (MeshShape s :
         {MeshShape::Box, MeshShape::Cylinder, MeshShape::Plane, MeshShape::Wedge, MeshShape::Cone})
        batches_[static_cast<int>(s)].Create(BuildUnitMesh(s));
    blobs_.Create(BuildUnitMesh(MeshShape::Plane));
    glGenVertexArrays(1, &skyVao_);
    if (!plainLit_) {
        groundDetail_ = UploadGroundDetail(BuildGroundDetail(kGroundDetailSize));
        if (!groundDetail_)
            Debug::LogWarning("Renderer: the ground texture was refused; plain ground colours");
    }
    SetQuality(quality_);
    return true;
}

void SceneRenderer::SetQuality(RenderQuality quality) {
    quality_ = quality;
    profile_ = ProfileFor(quality);
    const int size = profile_.shadowMapSize;
    if (size <= 0 || !shadowMapWorks_) {
        shadowMap_.Destroy();
        return;
    }
    if (shadowMap_.ready() && shadowMap_.size() == size) return;
    std::string error;
    if (!shadowMap_.Create(size, error, faults_.refuseShadowMap)) {
        Debug::LogError("Renderer: " + error + "; blob shadows instead");
        shadowMapWorks_ = false;
    }
}

void SceneRenderer::ResetEffects() {
    effects_.Reset();
}

const std::vector<CarPart>& SceneRenderer::PartsFor(Vec3 size) {
    for (auto& [s, parts] : carParts_)
        if (s == size) return parts;
    carParts_.emplace_back(size, CarBodyParts(size));
    return carParts_.back().second;
}

void SceneRenderer::AddBlob(const Mat4& world, Vec3 size, float groundY, bool hasGround) {
    const Vec3 centre = Vec3(world[3]);
    const float bottom = centre.y - 0.5f * size.y;
    if (!hasGround) groundY = bottom;
    // Fades as the object rises off the ground (a car in a jump).
    const float height = std::max(0.0f, bottom - groundY);
    const float strength = 0.55f * std::clamp(1.0f - height / 3.0f, 0.0f, 1.0f);
    if (strength <= 0.0f) return;
    Vec3 fwd = Vec3(world[2]);
    fwd.y = 0.0f;
    const float yaw = glm::length(fwd) > 1e-4f ? std::atan2(fwd.x, fwd.z) : 0.0f;
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(centre.x, groundY + 0.03f, centre.z));
    m = glm::rotate(m, yaw, Vec3(0, 1, 0));
    m = glm::scale(m, Vec3(size.x * 1.35f, 1.0f, size.z * 1.2f));
    blobs_.Add(m, Color(0, 0, 0, strength));
}

InstanceBatch* SceneRenderer::CustomBatch(int id) {
    const LibraryMesh* mesh = library_ ? library_->Get(id) : nullptr;
    if (!mesh) return nullptr;
    const auto slot = static_cast<size_t>(id);
    if (custom_.size() <= slot) custom_.resize(slot + 1);
    if (!custom_[slot]) {
        custom_[slot] = std::make_unique<InstanceBatch>();
        custom_[slot]->Create(mesh->data);
    }
    return custom_[slot].get();
}

void SceneRenderer::AddCustom(const MeshRenderer& mr, const Mat4& world, const Mat4* correction) {
    const LibraryMesh* model = library_ ? library_->Get(mr.mesh) : nullptr;
    if (!model) return;
    if (model->wheelMesh) {
        AddCar(mr, world, correction, model);
        return;
    }
    const Vec3 centre = Vec3(world * Vec4(0.5f * (model->boundsMin + model->boundsMax), 1.0f));
    const Vec3 extent = model->boundsMax - model->boundsMin;
    const float scale = std::max(
        {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    if (!frame_->Needs(centre, 0.5f * glm::length(extent) * scale)) return;
    if (InstanceBatch* batch = CustomBatch(mr.mesh)) batch->Add(world, mr.color, mr.emissive);
    if (mr.castShadow) AddBlob(world, mr.size, 0.0f, false);
}

void SceneRenderer::AddCar(const MeshRenderer& mr, const Mat4& world, const Mat4* correction,
                           const LibraryMesh* model) {
    // The car's own wheels once it simulates; the body's drawn ones before.
    const WheelTracks* tracks = mr.gameObject().GetComponentInParent<WheelTracks>();
    if (tracks && !tracks->simulated) tracks = nullptr;
    float tyreWidth = 0.14f * mr.size.x;
    InstanceBatch* wheels = &batches_[static_cast<int>(MeshShape::Cylinder)];
    // Unit wheel -> a wheel of radius r and width w.
    auto wheelShape = [model](float r, float w) {
        return model ? glm::scale(Mat4(1.0f), Vec3(w, 2.0f * r, 2.0f * r)) : WheelShape(r, w);
    };
    const Color tyre(0.08f, 0.08f, 0.09f, 1.0f);
    if (model) {
        if (InstanceBatch* body = CustomBatch(mr.mesh)) body->Add(world, mr.color, mr.emissive);
        wheels = CustomBatch(model->wheelMesh);
        if (!wheels) return;
        if (!tracks)
            for (const WheelMount& m : model->wheels)
                wheels->Add(
                    world * glm::translate(Mat4(1.0f), m.centre) * wheelShape(m.radius, m.width),
                    mr.color);
    } else {
        for (const CarPart& part : PartsFor(mr.size)) {
            if (part.isWheel && tracks) continue;
            batches_[static_cast<int>(part.shape)].Add(
                world * part.local, part.bodyColored ? mr.color : part.color, 0.0f,
                MaterialValue(part.bodyColored ? MeshMaterial::Paint : part.material));
        }
    }
    float groundY = 0.0f;
    int grounded = 0;
    if (tracks) {
        const Mat4 fix = correction ? *correction : Mat4(1.0f);
        tyreWidth = tracks->tyreWidth;
        // Wheels stand out of the body's sides a little, as on a drift car,
        // even when the simulated track is narrower than the body.
        const Vec3 centre = Vec3(world[3]);
        const Vec3 side = glm::normalize(Vec3(world[0]));
        for (const WheelTrack& w : tracks->wheels) {
            const Vec3 at = Vec3(fix * Vec4(w.worldPosition, 1.0f));
            const float across = glm::dot(at - centre, side);
            const float out =
                std::max(0.0f, 0.5f * mr.size.x + 0.02f - (std::fabs(across) + 0.5f * tyreWidth));
            const Vec3 shown = at + side * std::copysign(out, across);
            const Mat4 m = glm::translate(Mat4(1.0f), shown) * Mat4(glm::mat3(fix)) *
                           glm::mat4_cast(w.worldRotation);
            wheels->Add(m * wheelShape(w.radius, tyreWidth), model ? mr.color : tyre, 0.0f,
                        model ? kMeshOwnMaterial : MaterialValue(MeshMaterial::Rubber));
            if (w.grounded) {
                groundY += w.contactPoint.y;
                ++grounded;
            }
        }
    }
    AddBlob(world, mr.size, grounded ? groundY / grounded : 0.0f, grounded > 0);
}

void SceneRenderer::Gather(const PoseInterpolator* poses, const Frame& f) {
    frame_ = &f;
    for (auto& b : batches_) b.Clear();
    blobs_.Clear();
    // Uploads belong to one engine's library; a new engine starts afresh.
    library_ = MeshLibrary::current();
    const unsigned serial = library_ ? library_->serial() : 0;
    if (serial != librarySerial_) {
        custom_.clear();
        librarySerial_ = serial;
    }
    for (auto& b : custom_)
        if (b) b->Clear();
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->isActiveAndEnabled()) continue;
        const Mat4* correction = poses ? poses->CorrectionFor(mr->gameObject()) : nullptr;
        Mat4 world = mr->transform().localToWorldMatrix();
        if (correction) world = *correction * world;
        if (mr->shape == MeshShape::CarBody) {
            AddCar(*mr, world, correction, nullptr);
            continue;
        }
        if (mr->shape == MeshShape::Custom) {
            AddCustom(*mr, world, correction);
            continue;
        }
        const Mat4 model = world * ShapeScale(mr->shape, mr->size);
        if (!f.Needs(Vec3(model[3]), BoundingRadius(model))) continue;
        batches_[static_cast<int>(mr->shape)].Add(model, mr->color, mr->emissive,
                                                  MaterialValue(mr->material));
        if (mr->castShadow) AddBlob(world, mr->size, 0.0f, false);
    }
    for (auto& b : batches_) b.Upload();
    for (auto& b : custom_)
        if (b) b->Upload();
}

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

void SceneRenderer::DrawShadows(const Frame& f) {
    if (!f.shadowMapped) return;
    shadowMap_.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin pieces cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &shadowMap_.lightViewProjection()[0][0]);
    // Planes lie on the ground: they take shadows, they cast none worth a draw.
    for (MeshShape s : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Wedge, MeshShape::Cone}) {
        InstanceBatch& batch = batches_[static_cast<int>(s)];
        if (batch.count() == 0) continue;
        batch.DrawUploaded();
        ++stats_.shadowDrawCalls;
    }
    for (const auto& b : custom_) {
        if (!b || b->count() == 0) continue;
        b->DrawUploaded();
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowMap_.End();
    stats_.drawCalls += stats_.shadowDrawCalls;
}

void SceneRenderer::DrawSky(const Frame& f) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    skyProgram_.Use();
    SetVec3(skyProgram_, "uForward", f.forward);
    SetVec3(skyProgram_, "uRight", f.right);
    SetVec3(skyProgram_, "uUp", f.up);
    glUniform2f(skyProgram_.Uniform("uTanHalf"), f.tanHalf.x, f.tanHalf.y);
    SetVec3(skyProgram_, "uZenith", f.sky->zenith);
    SetVec3(skyProgram_, "uHorizon", f.sky->horizon);
    SetVec3(skyProgram_, "uGround", f.fogColor);
    SetVec3(skyProgram_, "uSunDirection", f.lightDirection);
    SetVec3(skyProgram_, "uSunColor", f.sky->sunColor);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawMeshes(const Frame& f) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Meshes wind counter-clockwise about their outward normals; through the
    // left-handed view that shows clockwise from outside.
    glFrontFace(GL_CW);
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &f.viewProjection[0][0]);
    SetVec3(meshProgram_, "uLightDirection", f.lightDirection);
    SetVec3(meshProgram_, "uLightColor", f.lightColor);
    SetVec3(meshProgram_, "uSkyAmbient", f.skyAmbient);
    SetVec3(meshProgram_, "uGroundAmbient", f.groundAmbient);
    SetVec3(meshProgram_, "uZenith", ToLinear(f.sky->zenith));
    SetVec3(meshProgram_, "uHorizon", ToLinear(f.sky->horizon));
    SetVec3(meshProgram_, "uGroundColor", ToLinear(f.sky->ground));
    glUniform1f(meshProgram_.Uniform("uExposure"), kExposure);
    SetFog(meshProgram_, f);
    if (!plainLit_) {
        glUniform1f(meshProgram_.Uniform("uShadowStrength"), f.shadowMapped ? 1.0f : 0.0f);
        glUniform1f(meshProgram_.Uniform("uDetailOn"),
                    profile_.groundDetail && groundDetail_ ? 1.0f : 0.0f);
        if (f.shadowMapped) {
            glUniformMatrix4fv(meshProgram_.Uniform("uShadowMatrix"), 1, GL_FALSE,
                               &shadowMap_.shadowMatrix()[0][0]);
            const float texel = 1.0f / static_cast<float>(shadowMap_.size());
            glUniform2f(meshProgram_.Uniform("uShadowTexel"), texel, texel);
            glUniform1f(meshProgram_.Uniform("uShadowOffset"), 1.5f * shadowMap_.texelWorldSize());
            glUniform1i(meshProgram_.Uniform("uShadowTaps"), profile_.shadowTaps);
        }
        // Both units always hold a texture of the sampler's kind, used or not.
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0 + kDetailUnit);
        glBindTexture(GL_TEXTURE_2D, groundDetail_);
        glActiveTexture(GL_TEXTURE0);
    }
    // Planes are seen from below when a camera dips under a ramp edge; draw
    // them two-sided.
    for (int s = 0; s < static_cast<int>(batches_.size()); ++s) {
        if (batches_[s].count() == 0) continue;
        if (s == static_cast<int>(MeshShape::Plane)) glDisable(GL_CULL_FACE);
        batches_[s].DrawUploaded();
        glEnable(GL_CULL_FACE);
        stats_.meshInstances += batches_[s].count();
        ++stats_.drawCalls;
    }
    for (const auto& b : custom_) {
        if (!b || b->count() == 0) continue;
        b->DrawUploaded();
        stats_.meshInstances += b->count();
        ++stats_.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (!plainLit_) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0 + kDetailUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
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

void SceneRenderer::Render(int width, int height, const PoseInterpolator* poses, float dt) {
    stats_ = {};
    effects_.Sample(dt, profile_.smokeShare, profile_.sparks);
    // Minimised, or a window with no pixels: nothing to draw into.
    if (width <= 0 || height <= 0) return;
    Frame f;
    const RenderSettings* settings = RenderSettings::current();
    f.sky = &SkyPaletteFor(settings ? settings->skyMaterial : "Airport");
    f.fogColor = settings && !settings->fogMatchesSky ? Vec3(settings->fogColor) : f.sky->horizon;
    f.fogDensity = settings && settings->fog ? settings->fogDensity : 0.0f;
    Vec3 sunColor = f.sky->sunColor;
    if (const Light* light = Light::main()) {
        f.lightDirection = glm::normalize(light->direction());
        sunColor = ToLinear(Vec3(light->color) * f.sky->sunColor) * light->intensity;
    } else {
        f.lightDirection = glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));
        sunColor = ToLinear(sunColor);
    }
    f.lightColor = sunColor;
    f.skyAmbient = ToLinear(f.sky->skyAmbient);
    f.groundAmbient = ToLinear(f.sky->groundAmbient);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // With no camera, the view a default camera 8 m behind the origin has.
    Mat4 view = glm::lookAtLH(Vec3(0, 2, -8), Vec3(0, 1, 0), Vec3(0, 1, 0));
    Mat4 projection = glm::perspectiveLH_NO(60.0f * kDeg2Rad, aspect, 0.3f, 1000.0f);
    float fov = 60.0f;
    const DepthOfField* focus = nullptr;
    float nearPlane = 0.3f, farPlane = 1000.0f;
    if (const Camera* camera = Camera::main()) {
        view = camera->ViewMatrix();
        projection = camera->ProjectionMatrix(aspect);
        fov = camera->fieldOfView;
        nearPlane = camera->nearClipPlane;
        farPlane = camera->farClipPlane;
        const DepthOfField* effect = camera->GetComponent<DepthOfField>();
        if (effect && effect->isActiveAndEnabled()) focus = effect;
    }
    // The view is left-handed: its x, y and z are screen right, up and depth.
    const Mat4 inverseView = glm::inverse(view);
    f.right = glm::normalize(Vec3(inverseView[0]));
    f.up = glm::normalize(Vec3(inverseView[1]));
    f.forward = glm::normalize(Vec3(inverseView[2]));
    f.cameraPosition = Vec3(inverseView[3]);
    f.tanHalf.y = std::tan(0.5f * fov * kDeg2Rad);
    f.tanHalf.x = f.tanHalf.y * aspect;
    f.viewProjection = projection * view;

    f.view = ViewVolume::Of(f.viewProjection);
    FitShadows(f);
    Gather(poses, f);
    if (measureShadowPass_) {
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        DrawShadows(f);
        glFinish();
        stats_.shadowPassMs =
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    } else {
        DrawShadows(f);
    }
    stats_.shadowMapped = f.shadowMapped;

    if (focus && !depthOfField_.Begin(width, height)) focus = nullptr;
    const bool smoothed =
        antiAlias_.Begin(profile_.antiAlias, profile_.msaaSamples, width, height, focus);
    stats_.antiAlias = antiAlias_.active();
    glViewport(0, 0, width, height);
    glClearColor(f.fogColor.r, f.fogColor.g, f.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawSky(f);
    DrawMeshes(f);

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
    v.smokeLit = ToScreen(smoke * (f.skyAmbient * 1.5f + f.lightColor * 1.1f));
    v.smokeShade = ToScreen(smoke * (f.skyAmbient * 2.5f + f.lightColor * 0.45f));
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
    if (smoothed) {
        antiAlias_.End(focus != nullptr);
        ++stats_.drawCalls;
    }
    if (focus) {
        depthOfField_.End(*focus, nearPlane, farPlane);
        stats_.drawCalls += 2;
    }
}

}  // namespace td
