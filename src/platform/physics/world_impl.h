#pragma once
// Private state of PhysicsWorld: the Bullet world and one record per Bullet
// collision object. Each Bullet object's user pointer is its record, and a
// record maps back to the collider (or, for a body's compound, to the
// collider of each child shape).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace td {

// The Bullet frame of a body: the object's pose moved to the centre of mass.
inline btTransform BodyFrame(Vec3 position, Quat rotation, Vec3 com) {
    return ToBt(position + rotation * com, rotation);
}

// Deletes a shape made by Collider::CreateShape, with its children and mesh data.
void DestroyShape(btCollisionShape* shape);
// Queues a body for a rebuild at the next step (once).
void MarkBody(std::vector<Rigidbody*>& dirty, Rigidbody* rb);

struct PhysicsRecord {
    enum class Kind {
        Static,  // a collider without a body (level geometry or a fixed trigger)
        Body,    // a Rigidbody's object; its compound children are `children`
        Rider,   // a trigger collider riding on a body, moved with it
    };
    Kind kind = Kind::Static;
    btCollisionObject* object = nullptr;  // a btRigidBody for Body records
    btCollisionShape* shape = nullptr;    // owned
    Collider* collider = nullptr;         // Static and Rider
    Rigidbody* body = nullptr;            // Body and Rider
    std::vector<Collider*> children;      // Body: collider of each compound child
    int layer = 0;
    int slot = -1;
    btTransform riderOffset = btTransform::getIdentity();  // Rider: pose in the body frame
    PhysicsRecord* owner = nullptr;                        // Rider: its body's record
    std::vector<PhysicsRecord*> riders;                    // Body: its trigger colliders
    btVector3 inertia{1, 1, 1};  // Body: local inertia at the current mass
    // Body: velocities before the step, for the relative velocity of impacts.
    btVector3 velocityBefore{0, 0, 0};
    btVector3 angularVelocityBefore{0, 0, 0};

    bool hasBody() const { return body != nullptr; }
    bool isDynamic() const;
    // The collider that owns a contact or ray hit; `index` is the compound
    // child index Bullet reports (ignored for single-shape objects).
    Collider* ColliderAt(int index) const {
        if (kind != Kind::Body) return collider;
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
};

// Pairs are keyed by the registration ids of their two colliders, smaller
// first, so every ordering below is independent of memory addresses.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

struct TriggerPair {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
};

struct ContactPair {
    uint64_t key = 0;
    Collider* a = nullptr;  // body0 side
    Collider* b = nullptr;
    PhysicsRecord* ra = nullptr;
    PhysicsRecord* rb = nullptr;
    float depth = 0.0f;
    btVector3 point{0, 0, 0};
    btVector3 normalOnB{0, 0, 0};  // from b towards a
    float impulse = 0.0f;
    uint32_t order = 0;  // position in the manifold walk: the tiebreak of equal keys
};

// One event waiting for delivery. Pointers are cleared when their collider
// or body leaves the world before delivery reaches the event.
struct PendingEvent {
    enum class Type { TriggerEnter, TriggerExit, CollisionEnter };
    Type type = Type::CollisionEnter;
    Collider* self = nullptr;
    Collider* other = nullptr;
    Collision collision;
};

class CollisionMatrix {
  public:
    CollisionMatrix() { rows_.fill(kAllLayers); }
    bool Collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
    void Set(int a, int b, bool collide) {
        a &= 31;
        b &= 31;
        if (collide) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }

  private:
    std::array<uint32_t, 32> rows_;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    CollisionMatrix matrix;
    bool matrixChanged = false;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<std::unique_ptr<PhysicsRecord>> records;
    uint32_t nextColliderId = 1;
    uint32_t nextBodyId = 1;

    // Contact state of the last step and scratch space of the current one,
    // kept between steps so a steady step allocates nothing.
    std::vector<TriggerPair> triggers, triggersNow;
    std::vector<uint64_t> contacts, contactsNow;
    std::vector<ContactPair> contactScratch;
    std::vector<PendingEvent> events;
    size_t deliveringAt = 0;

    // world_build.cpp
    void BuildPending();
    void ResolveCollider(Collider& c);
    void RebuildBody(Rigidbody& rb);
    void ApplySettings(Rigidbody& rb, bool added);
    void DropRecord(PhysicsRecord* record);
    PhysicsRecord* NewRecord();
    void PrepareBodies();
    void WriteBackBodies();
    void MoveRiders(const PhysicsRecord& bodyRecord);
    void ReadAllPoses();
    void ForgetCollider(Collider& c);
    void ForgetBody(Rigidbody& rb);

    // world_contacts.cpp
    void CollectContacts();
    void Deliver();
};

}  // namespace td
