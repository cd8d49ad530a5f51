/*
 * Casts rays into the physics scene and turns a suitable hit into the orbit's target. Pick takes
 * the pointer position, casts from the main camera, copies the result into `hit` and retargets the
 * orbit only if the filter passes; castray makes the same copy with no filter and no retargeting.
 * A miss leaves the last hit in place.
 */
#include "game/camera_rays.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace td {
namespace {

void Keep(RaysHit& out, const RaycastHit& hit) {
    out.transform = HitTransform(hit);
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
}

}  // namespace

Transform* HitTransform(const RaycastHit& hit) {
    if (hit.rigidbody) return &hit.rigidbody->gameObject().transform();
    return hit.gameObject ? &hit.gameObject->transform() : nullptr;
}

Transform* Rays::castray(Vec3 origin, Vec3 direction) {
    const auto found = Physics::Raycast(origin, direction);
    if (!found) return nullptr;
    Keep(hit, *found);
    hitted = hit.transform;
    return hit.transform.get();
}

// A layer of 0 means tag only and an empty Tag means layer only; otherwise both must match, as
// with the default "Player" on layer 8.
bool Rays::Passes(const std::string& hitTag, int hitLayer) const {
    return (layer == 0 && !Tag.empty() && hitTag == Tag) ||
           (Tag.empty() && layer != 0 && hitLayer == layer) || (hitTag == Tag && hitLayer == layer);
}

void Rays::Pick(CamRotation& orbit, bool tapped) {
    const bool touching = PointerInput::touchCount() > 0;
    if (!touching && !tapped) return;
    Camera* main = Camera::main();
    if (!main) return;
    const Vec2 point =
        touching ? PointerInput::GetTouch(0).position : PointerInput::mousePosition();
    ray = ScreenPointToRay(*main, point);
    const auto found = Physics::Raycast(ray.origin, ray.direction, kPickDistance);
    if (!found) return;
    Keep(hit, *found);
    Transform* picked = hit.transform.get();
    if (!picked) return;
    const GameObject& object = picked->gameObject();
    // Picking the current target again must not set Arrange, or a finger held on it would restart
    // the glide every update.
    if (Passes(object.tag, object.layer) && orbit.targetObject.get() != picked) {
        orbit.targetObject = picked;
        orbit.Arrange = true;
    }
    hitted = picked;
}

}  // namespace td
