/*
 * Keeps a rectangle in the physics world's 2D list while it is enabled, tests points against it
 * and registers its fields for reflection. The slot ties rectangle and list together: the world
 * sets it on joining, and -1 means not listed.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"

namespace td {

BoxCollider2D::~BoxCollider2D() {
    // Without this, a rectangle destroyed while still listed would leave a dangling pointer in the
    // world's list.
    OnDisable();
}

void BoxCollider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider2D(*this);
}

void BoxCollider2D::OnDisable() {
    // The world's destructor resets the slot to -1, so a disable that comes after it ends here.
    if (slot < 0) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider2D(*this);
    slot = -1;
}

bool BoxCollider2D::OverlapPoint(Vec2 point) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec3 origin = t.position();
    const Vec2 center = Vec2(origin.x, origin.y) + offset * Vec2(scale.x, scale.y);
    // A mirrored scale would make the half size negative and no point could match: size 2 at scale
    // -3 gives 3 here, not -3. Points on the edge count as inside.
    const Vec2 half = glm::abs(size * Vec2(scale.x, scale.y)) * 0.5f;
    return std::abs(point.x - center.x) <= half.x && std::abs(point.y - center.y) <= half.y;
}

}  // namespace td

using td::BoxCollider2D;
TD_REGISTER_COMPONENT(BoxCollider2D) {
    type.Field("offset", &BoxCollider2D::offset);
    type.Field("size", &BoxCollider2D::size);
    type.Field("isTrigger", &BoxCollider2D::isTrigger);
}
