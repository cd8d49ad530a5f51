#pragma once
// Collider: the shape of a scene object for contacts, triggers and queries.
//
// A collider joins the physics world while it is active and enabled and
// leaves it on disable or destroy. It belongs to the nearest enabled
// Rigidbody on its own object or above it (child colliders compound into
// that body); without one it is static level geometry, whose pose is read
// once when it joins (call Physics::SyncTransforms() after moving level
// geometry by hand; scripted movers carry a kinematic Rigidbody instead).
// Its layer and tag are those of its object; a static collider reads its
// layer when it joins (MarkDirty() after changing it), a body every step.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

class btCollisionShape;

namespace td {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter / OnTriggerExit) and never
    // pushes anything. Read when the collider joins the world; call
    // MarkDirty() after changing it (or the shape fields) on a live collider.
    bool isTrigger = false;

    // The body this collider moves with, or null for static geometry.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box (Bullet's, margins included, once simulated).
    Bounds bounds() const;
    // Closest point of the bounds to `point`.
    Vec3 ClosestPointOnBounds(Vec3 point) const;

    // Re-reads this collider's pose and shape at the next step.
    void MarkDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World bookkeeping; not for game code.
    // Builds the Bullet shape for this collider, its size multiplied by
    // `scale` (the object's lossy scale). `dynamic` asks for a shape that a
    // moving body can carry (convex).
    virtual btCollisionShape* CreateShape(Vec3 scale, bool dynamic) const = 0;
    // Offset of the shape's origin in the object's local space (unscaled).
    virtual Vec3 ShapeCenter() const { return Vec3(0.0f); }
    struct Binding {
        PhysicsWorld* world = nullptr;
        uint32_t id = 0;         // stable, increasing registration number
        int slot = -1;           // index in the world's collider list
        void* object = nullptr;  // the world's record of the Bullet object
        int childIndex = -1;     // index in its body's compound shape, or -1
        Rigidbody* body = nullptr;
        bool dirty = true;
    };
    Binding& binding() { return binding_; }
    const Binding& binding() const { return binding_; }

  private:
    void Leave();
    Binding binding_;
};

}  // namespace td
