#pragma once
// PhysicsWorld: the Bullet simulation of one Engine, stepped at the fixed
// 0.02 s by the engine's OnPhysicsStep (one Bullet step per call, no
// internal sub-stepping, so a fixed step is exactly one simulation step).
//
// One step, in this order (the only place the order is enforced):
//   1. build or rebuild Bullet objects for colliders and bodies that joined,
//      left or changed since the last step;
//   2. read kinematic bodies and moved dynamic bodies from their transforms,
//      apply the settings and forces accumulated on each Rigidbody;
//   3. step Bullet;
//   4. write dynamic bodies back to their transforms; move trigger colliders
//      that ride on a body;
//   5. collect new collision pairs and trigger overlap changes from the
//      contact manifolds, then deliver them: for each side, first the body's
//      collision callback, then OnCollisionEnter / OnTriggerEnter /
//      OnTriggerExit on the components (IContactHandler) of the collider's
//      object and, when the body sits on another object, of the body's object. Delivery
//      happens after Bullet has finished, from a copied list, and skips
//      anything a handler has disabled or destroyed meanwhile.
// Trigger overlap is exact (contact points, not bounding boxes) and lags the
// poses by one step, as Bullet finds contacts before it integrates. A
// collider that leaves the world (disabled, destroyed, scene unloaded) ends
// its overlaps and contacts silently, without exit events.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics_types.h"

namespace td {

class BoxCollider2D;
class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kPhysics;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, or null when no engine runs.
    static PhysicsWorld* Current();

    // One simulation step of dt seconds (the engine passes 0.02).
    void Step(float dt);
    void OnPhysicsStep(float dt) override { Step(dt); }
    void OnSceneUnloading(Scene& scene) override;

    // Builds pending objects and re-reads every pose from the transforms.
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    bool queriesHitTriggers = true;

    // Order-sensitive hash of every dynamic body's pose and velocities, for
    // determinism checks.
    uint64_t StateHash() const;
    int bodyCount() const;
    int colliderCount() const;

    // Membership, called by the components themselves.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void MarkColliderDirty(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void MarkBodyDirty(Rigidbody& rb);  // rebuild its shape and mass frame
    void AddCollider2D(BoxCollider2D& c);
    void RemoveCollider2D(BoxCollider2D& c);
    const std::vector<BoxCollider2D*>& colliders2D() const { return colliders2D_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<BoxCollider2D*> colliders2D_;
    bool stepping_ = false;
};

}  // namespace td
