#include "platform/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/depth_of_field.h"
#include "platform/engine/game_object.h"
#include "platform/engine/light.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/render/pose_interpolation.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/sky_palette.h"

namespace td {

// Everything one frame's passes share, worked out once.
struct SceneRenderer::Frame {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Vec2 tanHalf{1.0f};
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Vec3 lightColor{1.0f};
    Vec3 fogColor{0.7f};
    float fogDensity = 0.0f;
    const SkyPalette* sky = nullptr;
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

}  // namespace

SceneRenderer::~SceneRenderer() {
    unsigned vaos[] = {skyVao_, skidVao_, smokeVao_};
    glDeleteVertexArrays(3, vaos);
    unsigned buffers[] = {skidVertices_, skidIndices_, smokeCorners_, smokeInstances_};
    glDeleteBuffers(4, buffers);
}

bool SceneRenderer::Init(std::string& error) {
    const std::string fog = shaders::kFogFunction;
    if (!meshProgram_.Build(shaders::kMeshVertex, fog + shaders::kMeshFragment, error) ||
        !blobProgram_.Build(shaders::kMeshVertex, shaders::kBlobFragment, error) ||
        !skyProgram_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !skidProgram_.Build(shaders::kSkidVertex, fog + shaders::kSkidFragment, error) ||
        !smokeProgram_.Build(shaders::kSmokeVertex, fog + shaders::kSmokeFragment, error) ||
        !depthOfField_.Init(error))
        return false;

    for (MeshShape s :
         {MeshShape::Box, MeshShape::Cylinder, MeshShape::Plane, MeshShape::Wedge, MeshShape::Cone})
        batches_[static_cast<int>(s)].Create(BuildUnitMesh(s));
    blobs_.Create(BuildUnitMesh(MeshShape::Plane));
    glGenVertexArrays(1, &skyVao_);

    // Skid marks: one vertex buffer rewritten when marks change; the index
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
                          reinterpret_cast<void*>(sizeof(Vec3)));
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

void SceneRenderer::ResetEffects() {
    skids_.Clear();
    smoke_.Clear();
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
            batches_[static_cast<int>(part.shape)].Add(world * part.local,
                                                       part.bodyColored ? mr.color : part.color);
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
            wheels->Add(m * wheelShape(w.radius, tyreWidth), model ? mr.color : tyre);
            if (w.grounded) {
                groundY += w.contactPoint.y;
                ++grounded;
            }
        }
    }
    AddBlob(world, mr.size, grounded ? groundY / grounded : 0.0f, grounded > 0);
}

void SceneRenderer::Gather(const PoseInterpolator* poses) {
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
        batches_[static_cast<int>(mr->shape)].Add(world * ShapeScale(mr->shape, mr->size),
                                                  mr->color);
        if (mr->castShadow) AddBlob(world, mr->size, 0.0f, false);
    }
}

void SceneRenderer::SampleEffects(float dt) {
    for (const WheelTracks* car : WheelTracks::All()) {
        if (!car->simulated || !car->isActiveAndEnabled()) continue;
        for (int i = 0; i < static_cast<int>(car->wheels.size()); ++i) {
            const WheelTrack& w = car->wheels[static_cast<size_t>(i)];
            skids_.Sample(car, i, w, car->tyreWidth);
            smoke_.Sample(car, i, w, dt);
        }
    }
    smoke_.Update(dt);
}

void SceneRenderer::SetFog(const GlProgram& p, const Frame& f) {
    SetVec3(p, "uCameraPosition", f.cameraPosition);
    SetVec3(p, "uFogColor", f.fogColor);
    glUniform1f(p.Uniform("uFogDensity"), f.fogDensity);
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
    SetVec3(meshProgram_, "uSkyAmbient", f.sky->skyAmbient);
    SetVec3(meshProgram_, "uGroundAmbient", f.sky->groundAmbient);
    SetFog(meshProgram_, f);
    // Planes are seen from below when a camera dips under a ramp edge; draw
    // them two-sided.
    for (int s = 0; s < static_cast<int>(batches_.size()); ++s) {
        if (batches_[s].count() == 0) continue;
        if (s == static_cast<int>(MeshShape::Plane)) glDisable(GL_CULL_FACE);
        batches_[s].Draw();
        glEnable(GL_CULL_FACE);
        stats_.meshInstances += batches_[s].count();
        ++stats_.drawCalls;
    }
    for (const auto& b : custom_) {
        if (!b || b->count() == 0) continue;
        b->Draw();
        stats_.meshInstances += b->count();
        ++stats_.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::DrawSkids(const Frame& f) {
    if (skids_.quadCount() == 0) return;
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
                       &f.viewProjection[0][0]);
    SetFog(skidProgram_, f);
    // Unused ring slots hold zero-alpha quads, so drawing the filled prefix
    // (or the whole ring once it wrapped) is enough.
    glDrawElements(GL_TRIANGLES, skids_.quadCount() * 6, GL_UNSIGNED_INT, nullptr);
    stats_.skidQuads = skids_.quadCount();
    ++stats_.drawCalls;
}

void SceneRenderer::DrawSmoke(const Frame& f) {
    smokeData_.clear();
    for (const SmokeParticle& p : smoke_.particles()) {
        if (!p.alive()) continue;
        smokeData_.insert(smokeData_.end(),
                          {p.position.x, p.position.y, p.position.z, p.currentSize(), p.alpha()});
    }
    const int count = static_cast<int>(smokeData_.size() / 5);
    stats_.smokeParticles = count;
    if (count == 0) return;
    glBindVertexArray(smokeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeInstances_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(smokeData_.size() * sizeof(float)),
                    smokeData_.data());
    smokeProgram_.Use();
    glUniformMatrix4fv(smokeProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &f.viewProjection[0][0]);
    SetVec3(smokeProgram_, "uCameraRight", f.right);
    SetVec3(smokeProgram_, "uCameraUp", f.up);
    SetFog(smokeProgram_, f);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    ++stats_.drawCalls;
}

void SceneRenderer::Render(int width, int height, const PoseInterpolator* poses, float dt) {
    stats_ = {};
    Frame f;
    const RenderSettings* settings = RenderSettings::current();
    f.sky = &SkyPaletteFor(settings ? settings->skyMaterial : "Airport");
    f.fogColor = settings ? Vec3(settings->fogColor) : f.sky->horizon;
    f.fogDensity = settings && settings->fog ? settings->fogDensity : 0.0f;
    if (const Light* light = Light::main()) {
        f.lightDirection = glm::normalize(light->direction());
        f.lightColor = Vec3(light->color) * light->intensity * f.sky->sunColor;
    } else {
        f.lightDirection = glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));
        f.lightColor = f.sky->sunColor;
    }

    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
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

    if (focus && !depthOfField_.Begin(width, height)) focus = nullptr;
    glViewport(0, 0, width, height);
    glClearColor(f.fogColor.r, f.fogColor.g, f.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Gather(poses);
    SampleEffects(dt);
    DrawSky(f);
    DrawMeshes(f);

    // Decals and particles: blended over the opaque scene, not writing depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    DrawSkids(f);
    if (blobs_.count() > 0) {
        blobProgram_.Use();
        glUniformMatrix4fv(blobProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                           &f.viewProjection[0][0]);
        blobs_.Draw();
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawSmoke(f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (focus) {
        depthOfField_.End(*focus, nearPlane, farPlane);
        stats_.drawCalls += 2;
    }
}

}  // namespace td
