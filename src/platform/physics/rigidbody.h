#pragma once
// Rigidbody: puts its object (and the colliders below it) under simulation.
//
// Order within one physics step, enforced by PhysicsWorld:
//   1. scripts' FixedUpdate add forces and set velocities (accumulated here);
//   2. the world reads kinematic bodies and teleported dynamic bodies from
//      their transforms, applies this step's forces, steps Bullet once;
//   3. dynamic bodies are written back to their transforms;
//   4. contacts and triggers are delivered.
// The settings below (mass, drag, ...) are plain fields read at stage 2.
// A script that sets the object's local position or rotation between steps
// teleports a dynamic body (velocity kept); moving its parent does not.

#include <cstdint>
#include <functional>

#include "platform/engine/stepped_body.h"
#include "platform/physics/physics_types.h"

class btRigidBody;

namespace td {

class PhysicsWorld;

class Rigidbody : public SteppedBody {
  public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear damping, 1/s
    float angularDrag = 0.05f;  // angular damping, 1/s
    bool useGravity = true;
    // Moved by its transform (or MovePosition/MoveRotation), never by forces;
    // it still pushes dynamic bodies and reports triggers.
    bool isKinematic = false;
    int constraints = kFreezeNone;  // RigidbodyConstraints flags, combined with |

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // rad/s, world
    void SetAngularVelocity(Vec3 w);

    // Local-space centre of mass; by default the volume-weighted centre of
    // the body's colliders, until set.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    // The set centre as plain fields, so a cloned car keeps it.
    bool centerOfMassSet = false;
    Vec3 centerOfMassLocal{0.0f};
    Vec3 worldCenterOfMass() const;

    // World pose of the body as simulated (equals the transform after a step).
    Vec3 position() const;
    Quat rotation() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Velocity of a world point fixed to the body.
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // Moves the body to the pose during the next step: a kinematic body
    // sweeps there (pushing what is in the way), a dynamic one is placed.
    void MovePosition(Vec3 worldPosition);
    void MoveRotation(Quat worldRotation);

    bool IsSleeping() const;
    void WakeUp();

    // Runs for every collision this body's colliders report, before any
    // component hears of it (OnCollisionEnter). One per body; empty clears.
    using CollisionCallback = std::function<void(const Collision&)>;
    void SetCollisionCallback(CollisionCallback callback) { onCollision_ = std::move(callback); }
    const CollisionCallback& collisionCallback() const { return onCollision_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World bookkeeping; not for game code.
    struct Binding {
        PhysicsWorld* world = nullptr;
        uint32_t id = 0;
        int slot = -1;
        btRigidBody* body = nullptr;  // null until the next step builds it
        void* object = nullptr;       // the world's record
        bool shapeDirty = true;
        Vec3 com{0.0f};  // centre of mass in use, local
        // What the world last wrote to the transform; a difference means a
        // script moved the object.
        Vec3 writtenLocalPosition{0.0f};
        Quat writtenLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Accumulated for the next step, in world space, as forces and torques.
        Vec3 force{0.0f};
        Vec3 torque{0.0f};
        Vec3 pendingVelocity{0.0f};
        Vec3 pendingAngularVelocity{0.0f};
        bool hasPendingVelocity = false;
        bool hasPendingAngularVelocity = false;
        bool hasMovePosition = false;
        bool hasMoveRotation = false;
        Vec3 movePosition{0.0f};
        Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Settings as last given to Bullet.
        float appliedMass = -1.0f;
        float appliedDrag = -1.0f;
        float appliedAngularDrag = -1.0f;
        int appliedKinematic = -1;
        int appliedGravity = -1;
        int appliedConstraints = -1;
        int appliedLayer = -1;
    };
    Binding& binding() { return binding_; }
    const Binding& binding() const { return binding_; }

  private:
    void Leave();
    Binding binding_;
    CollisionCallback onCollision_;
};

}  // namespace td
