/*
 * Joins a collider to the physics world on enable, takes it out again on disable or destruction,
 * and answers which body it moves with and what space it fills. The binding, kept up by the world,
 * is the shared state; where it cannot answer yet, the object hierarchy and transform are read
 * instead.
 */
#include "platform/physics/collider.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace td {

Collider::~Collider() {
    // The derived class is already gone here, so removal must not reach CreateShape, which is pure
    // virtual at this level.
    Leave();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}
void Collider::OnDisable() {
    Leave();
}
void Collider::OnDestroy() {
    Leave();
}

void Collider::Leave() {
    // Goes to the world that was joined, not the current one; a destroyed world has cleared the
    // binding, so nothing calls back into it.
    if (binding_.world) binding_.world->RemoveCollider(*this);
}

void Collider::MarkDirty() {
    if (binding_.world) binding_.world->MarkColliderDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A Rigidbody added on this object or above marks the collider dirty, so the stored body
    // counts only while the binding is clean.
    if (binding_.world && !binding_.dirty) return binding_.body;
    // Not simulated yet: the body it will join.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    btVector3 lo, hi;
    auto* rec = static_cast<const PhysicsRecord*>(binding_.object);
    if (rec && rec->kind == PhysicsRecord::Kind::Body && binding_.childIndex >= 0) {
        auto* compound = static_cast<const btCompoundShape*>(rec->shape);
        // The child's transform is relative to its body, hence the product. The compound's own box
        // would cover all the body's colliders, not just this one.
        compound->getChildShape(binding_.childIndex)
            ->getAabb(
                rec->object->getWorldTransform() * compound->getChildTransform(binding_.childIndex),
                lo, hi);
    } else if (rec && rec->kind != PhysicsRecord::Kind::Body) {
        rec->object->getCollisionShape()->getAabb(rec->object->getWorldTransform(), lo, hi);
    } else {
        const Transform& t = transform();
        // With no record to ask, a temporary shape is measured at the current pose and destroyed
        // again. The absolute value turns a mirrored scale of -2 into a size factor of 2.
        btCollisionShape* shape = CreateShape(glm::abs(t.lossyScale()), false);
        shape->getAabb(ToBt(t.TransformPoint(ShapeCenter()), t.rotation()), lo, hi);
        DestroyShape(shape);
    }
    Bounds b;
    b.center = ToVec((lo + hi) * 0.5f);
    b.size = ToVec(hi - lo);
    return b;
}

Vec3 Collider::ClosestPointOnBounds(Vec3 point) const {
    const Bounds b = bounds();
    // Clamps per axis, so a point inside comes back unchanged; x = 5 against a box from -1 to 1
    // gives 1.
    return glm::clamp(point, b.min(), b.max());
}

}  // namespace td

using td::Collider;
TD_REGISTER_COMPONENT(Collider) {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Property("attachedRigidbody", &Collider::attachedRigidbody);
}
