// The SceneRenderer's gathering of a frame's instances: every active
// MeshRenderer in view or in the sun's shadow box into its shape's or its
// library mesh's batch, marked with the passes that need it, cars with
// their wheels, and the blob shadows that stand in without a shadow map.

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/render/pose_interpolation.h"
#include "platform/render/scene_frame.h"

namespace td {
namespace {

// Zero extents would make the normal matrix singular (a plane has no height).
Vec3 SafeScale(Vec3 s) {
    // Tiny negative values also become +1e-4; larger ones keep their sign.
    auto fix = [](float v) { return std::fabs(v) < 1e-4f ? 1e-4f : v; };
    return {fix(s.x), fix(s.y), fix(s.z)};
}

Mat4 ShapeScale(MeshShape shape, Vec3 size) {
    // A plane's points all lie at y 0, so this changes no position. It keeps the scale's Y away
    // from the tiny 1e-4: a size of (10, 0, 4) becomes (10, 1, 4).
    if (shape == MeshShape::Plane) size.y = 1.0f;
    return glm::scale(Mat4(1.0f), SafeScale(size));
}

// How much `world` stretches its mesh along its most stretched axis.
float LargestScale(const Mat4& world) {
    return std::max(
        {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
}

float MaterialValue(MeshMaterial material) {
    return static_cast<float>(material);
}

}  // namespace

// Finds a size by exact comparison and builds its parts on the first request. Use the reference
// before the next call, as adding an entry can move the stored ones.
const std::vector<CarPart>& SceneRenderer::PartsFor(Vec3 size) {
    for (auto& [s, parts] : carParts_)
        if (s == size) return parts;
    carParts_.emplace_back(size, CarBodyParts(size));
    return carParts_.back().second;
}

// Without `hasGround` the passed `groundY` is ignored and the object's own underside counts as the
// ground, so the height is 0 and the blob has full strength. `world` must have its origin at the
// centre of the box.
void SceneRenderer::AddBlob(const Mat4& world, Vec3 size, float groundY, bool hasGround) {
    const Vec3 centre = Vec3(world[3]);
    const float bottom = centre.y - 0.5f * size.y;
    if (!hasGround) groundY = bottom;
    // Fades as the object rises off the ground (a car in a jump).
    const float height = std::max(0.0f, bottom - groundY);
    // Falls in a straight line to nothing at 3 m: an underside 1.5 m up gives 0.275.
    const float strength = 0.55f * std::clamp(1.0f - height / 3.0f, 0.0f, 1.0f);
    if (strength <= 0.0f) return;
    Vec3 fwd = Vec3(world[2]);
    fwd.y = 0.0f;
    // Only the heading is taken from the object, so the blob lies flat under a tilted one. When Z
    // points straight up or down there is no heading, and 0 is used.
    const float yaw = glm::length(fwd) > 1e-4f ? std::atan2(fwd.x, fwd.z) : 0.0f;
    // The small lift keeps the blob from flickering against the ground at the same depth.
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
        // With its stand-in, so the first far copy makes nothing mid-play.
        if (mesh->coarseMesh != 0 && mesh->coarseMesh != id) CustomBatch(mesh->coarseMesh);
        custom_[slot] = std::make_unique<InstanceBatch>();
        custom_[slot]->Create(mesh->data);
    }
    return custom_[slot].get();
}

void SceneRenderer::ShareRoom(InstanceBatch& fine, InstanceBatch& coarse) {
    const auto both = static_cast<size_t>(fine.count() + coarse.count());
    fine.Reserve(both);
    coarse.Reserve(both);
}

InstanceBatch* SceneRenderer::LibraryBatch(int id, const Mat4& world) {
    const LibraryMesh* mesh = library_ ? library_->Get(id) : nullptr;
    if (mesh && mesh->coarseMesh != 0) {
        const Vec3 centre = Vec3(world * Vec4(0.5f * (mesh->boundsMin + mesh->boundsMax), 1.0f));
        if (frame_->Coarse(centre, mesh->coarseDetail * LargestScale(world))) {
            if (InstanceBatch* coarse = CustomBatch(mesh->coarseMesh)) {
                ++stats_.coarseInstances;
                return coarse;
            }
        }
    }
    return CustomBatch(id);
}

InstanceBatch& SceneRenderer::ShapeBatch(MeshShape shape, const Mat4& model) {
    InstanceBatch& fine = batches_[static_cast<int>(shape)];
    if (shape != MeshShape::Cylinder && shape != MeshShape::Cone) return fine;
    // The unit shapes are round in their X and Z.
    const float across = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
    if (!frame_->Coarse(Vec3(model[3]), across)) return fine;
    ++stats_.coarseInstances;
    return shape == MeshShape::Cylinder ? coarseCylinders_ : coarseCones_;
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
    const unsigned passes =
        frame_->PassesFor(centre, 0.5f * glm::length(extent) * LargestScale(world));
    if (passes == 0) return;
    if (InstanceBatch* batch = LibraryBatch(mr.mesh, world))
        batch->Add(world, mr.color, mr.emissive, kMeshOwnMaterial, passes);
    if (mr.castShadow && (passes & kLitPass)) AddBlob(world, mr.size, 0.0f, false);
}

void SceneRenderer::AddCar(const MeshRenderer& mr, const Mat4& world, const Mat4* correction,
                           const LibraryMesh* model) {
    // Bounded by its body with the wheels standing out of it.
    float reach = glm::length(mr.size);
    if (model) reach = std::max(reach, glm::length(model->boundsMax - model->boundsMin));
    const unsigned passes = frame_->PassesFor(Vec3(world[3]), 0.5f * reach + 0.5f);
    if (passes == 0) return;
    // The car's own wheels once it simulates; the body's drawn ones before.
    const WheelTracks* tracks = mr.gameObject().GetComponentInParent<WheelTracks>();
    if (tracks && !tracks->simulated) tracks = nullptr;
    float tyreWidth = 0.14f * mr.size.x;
    // Unit wheel -> a wheel of radius r and width w.
    auto wheelShape = [model](float r, float w) {
        return model ? glm::scale(Mat4(1.0f), Vec3(w, 2.0f * r, 2.0f * r)) : WheelShape(r, w);
    };
    const Color tyre(0.08f, 0.08f, 0.09f, 1.0f);
    // The model's wheel mesh, or the plain cylinder in rubber.
    auto addWheel = [&](const Mat4& placed) {
        if (!model) {
            ShapeBatch(MeshShape::Cylinder, placed)
                .Add(placed, tyre, 0.0f, MaterialValue(MeshMaterial::Rubber), passes);
        } else if (InstanceBatch* wheel = LibraryBatch(model->wheelMesh, placed)) {
            wheel->Add(placed, mr.color, 0.0f, kMeshOwnMaterial, passes);
        }
    };
    if (model) {
        if (InstanceBatch* body = CustomBatch(mr.mesh))
            body->Add(world, mr.color, mr.emissive, kMeshOwnMaterial, passes);
        if (!tracks)
            for (const WheelMount& m : model->wheels)
                addWheel(world * glm::translate(Mat4(1.0f), m.centre) *
                         wheelShape(m.radius, m.width));
    } else {
        for (const CarPart& part : PartsFor(mr.size)) {
            if (part.isWheel && tracks) continue;
            const Mat4 placed = world * part.local;
            ShapeBatch(part.shape, placed)
                .Add(placed, part.bodyColored ? mr.color : part.color, 0.0f,
                     MaterialValue(part.bodyColored ? MeshMaterial::Paint : part.material), passes);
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
            addWheel(m * wheelShape(w.radius, tyreWidth));
            if (w.grounded) {
                groundY += w.contactPoint.y;
                ++grounded;
            }
        }
    }
    if (passes & kLitPass)
        AddBlob(world, mr.size, grounded ? groundY / grounded : 0.0f, grounded > 0);
}

void SceneRenderer::Gather(const PoseInterpolator* poses, const Frame& f) {
    frame_ = &f;
    for (auto& b : batches_) b.Clear();
    coarseCylinders_.Clear();
    coarseCones_.Clear();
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
        const unsigned passes = f.PassesFor(Vec3(model[3]), BoundingRadius(model));
        if (passes == 0) continue;
        ShapeBatch(mr->shape, model)
            .Add(model, mr->color, mr->emissive, MaterialValue(mr->material), passes);
        if (mr->castShadow && (passes & kLitPass)) AddBlob(world, mr->size, 0.0f, false);
    }
    // As the camera moves, things pass between a shape's fine batch and its
    // stand-in's; each keeps room for both, so that allocates nothing.
    ShareRoom(batches_[static_cast<int>(MeshShape::Cylinder)], coarseCylinders_);
    ShareRoom(batches_[static_cast<int>(MeshShape::Cone)], coarseCones_);
    for (size_t id = 0; id < custom_.size(); ++id) {
        const LibraryMesh* mesh = custom_[id] ? library_->Get(static_cast<int>(id)) : nullptr;
        const auto coarse = static_cast<size_t>(mesh ? mesh->coarseMesh : 0);
        if (coarse != 0 && coarse < custom_.size() && custom_[coarse])
            ShareRoom(*custom_[id], *custom_[coarse]);
    }
    for (auto& b : batches_) b.Upload();
    coarseCylinders_.Upload();
    coarseCones_.Upload();
    for (auto& b : custom_)
        if (b) b->Upload();
}

}  // namespace td
