/*
 * Collects what game code asks of a body and keeps it in binding_ until the physics world takes it
 * up in a step. Forces and torques are summed there in world space, while a velocity is also
 * written straight to the Bullet body if one exists. Getters read that Bullet body and fall back
 * to stored values or the transform before it is built, so calls are valid as soon as the
 * component is enabled. A changed centre of mass marks the body for a rebuild by the world.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace td {

namespace {

// Every mode becomes a force over one fixed step, so the step integrates it
// exactly once and freeze flags apply to it like to any other force.
Vec3 AsForce(Vec3 v, ForceMode mode, float mass) {
    const float dt = Time::kFixedDeltaTime;
    switch (mode) {
        case ForceMode::Force:
            return v;
        case ForceMode::Acceleration:
            return v * mass;
        case ForceMode::Impulse:
            // Spread over one step, an impulse of 2 becomes a force of 2 / 0.02 = 100, which the
            // step integrates back to 2.
            return v / dt;
        case ForceMode::VelocityChange:
            // With mass 4, a change of 3 becomes 3 * 4 / 0.02 = 600; one 0.02 s step at that force
            // adds 3 to the velocity.
            return v * mass / dt;
    }
    return v;
}

// A NaN or infinity would spread through Bullet's solver to every body the
// car touches; such input is refused where it enters.
bool Refused(const Rigidbody& rb, Vec3 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return false;
    Debug::LogError("Rigidbody on \"" + rb.gameObject().name + "\": non-finite " + what +
                    " ignored");
    return true;
}

}  // namespace

Rigidbody::~Rigidbody() {
    Leave();
}

void Rigidbody::OnEnable() {
    JoinSteps();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}
void Rigidbody::OnDisable() {
    LeaveSteps();
    Leave();
}
void Rigidbody::OnDestroy() {
    Leave();
}

// Reached from disable, destroy and the destructor, so the body may have left already; a null
// world then makes this do nothing.
void Rigidbody::Leave() {
    if (binding_.world) binding_.world->RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const {
    // A pending value wins over Bullet's, so a script reads back what it set. Without a body the
    // stored value is returned, zero by default.
    if (binding_.hasPendingVelocity || !binding_.body) return binding_.pendingVelocity;
    return ToVec(binding_.body->getLinearVelocity());
}
void Rigidbody::SetVelocity(Vec3 v) {
    if (isKinematic || Refused(*this, v, "velocity")) return;
    binding_.pendingVelocity = v;
    binding_.hasPendingVelocity = true;
    if (binding_.body) {
        binding_.body->setLinearVelocity(ToBt(v));
        // Bullet does not integrate a sleeping body, so without this the new velocity would not
        // move it.
        binding_.body->activate(true);
    }
}
Vec3 Rigidbody::angularVelocity() const {
    if (binding_.hasPendingAngularVelocity || !binding_.body)
        return binding_.pendingAngularVelocity;
    return ToVec(binding_.body->getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (isKinematic || Refused(*this, w, "angular velocity")) return;
    binding_.pendingAngularVelocity = w;
    binding_.hasPendingAngularVelocity = true;
    if (binding_.body) {
        binding_.body->setAngularVelocity(ToBt(w));
        binding_.body->activate(true);
    }
}

Vec3 Rigidbody::centerOfMass() const {
    return centerOfMassSet ? centerOfMassLocal : binding_.com;
}
void Rigidbody::SetCenterOfMass(Vec3 local) {
    centerOfMassSet = true;
    centerOfMassLocal = local;
    // Bullet puts a body's origin at its centre of mass, so moving the centre means placing every
    // child shape anew.
    if (binding_.world) binding_.world->MarkBodyDirty(*this);
}
void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet = false;
    if (binding_.world) binding_.world->MarkBodyDirty(*this);
}
Vec3 Rigidbody::worldCenterOfMass() const {
    if (binding_.body) return ToVec(binding_.body->getWorldTransform().getOrigin());
    return transform().TransformPoint(centerOfMass());
}

Vec3 Rigidbody::position() const {
    if (!binding_.body) return transform().position();
    const btTransform& frame = binding_.body->getWorldTransform();
    // Undoes the shift to the centre of mass: with com (0, 1, 0), no rotation and a Bullet origin
    // of (5, 3, 0), the object is at (5, 2, 0).
    return ToVec(frame.getOrigin()) - ToQuat(frame.getRotation()) * binding_.com;
}
Quat Rigidbody::rotation() const {
    if (!binding_.body) return transform().rotation();
    return ToQuat(binding_.body->getWorldTransform().getRotation());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic || Refused(*this, force, "force")) return;
    // Converted with the mass at the time of the call; a mass changed later in the same step does
    // not rescale it.
    binding_.force += AsForce(force, mode, mass);
}
void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic || Refused(*this, torque, "torque")) return;
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
        binding_.torque += mode == ForceMode::Force ? torque : torque / Time::kFixedDeltaTime;
        return;
    }
    // Acceleration-like modes ignore inertia: scale by the world inertia tensor.
    const float dt = mode == ForceMode::VelocityChange ? Time::kFixedDeltaTime : 1.0f;
    // For VelocityChange, a change of 1 rad/s becomes 1 / 0.02 = 50 rad/s² held for one step.
    Vec3 t = torque / dt;
    if (binding_.body) {
        const btMatrix3x3 inertia = binding_.body->getInvInertiaTensorWorld().inverse();
        t = ToVec(inertia * ToBt(t));
    } else {
        // No inertia tensor exists before the body is built, so the mass stands in for it.
        t *= mass;
    }
    binding_.torque += t;
}
void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (isKinematic || Refused(*this, force, "force") || Refused(*this, worldPoint, "force point"))
        return;
    const Vec3 f = AsForce(force, mode, mass);
    binding_.force += f;
    // A force of (10, 0, 0) applied 2 above the centre gives the torque (0, 2, 0) x (10, 0, 0) =
    // (0, 0, -20).
    binding_.torque += glm::cross(worldPoint - worldCenterOfMass(), f);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(Vec3 worldPosition) {
    if (Refused(*this, worldPosition, "position")) return;
    binding_.movePosition = worldPosition;
    binding_.hasMovePosition = true;
}
void Rigidbody::MoveRotation(Quat worldRotation) {
    binding_.moveRotation = worldRotation;
    binding_.hasMoveRotation = true;
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet does not have yet counts as awake.
    return binding_.body && !binding_.body->isActive();
}
void Rigidbody::WakeUp() {
    if (binding_.body) binding_.body->activate(true);
}

}  // namespace td

using td::Rigidbody;
TD_REGISTER_COMPONENT(Rigidbody) {
    type.Field("mass", &Rigidbody::mass);
    type.Field("drag", &Rigidbody::drag);
    type.Field("angularDrag", &Rigidbody::angularDrag);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Field("constraints", &Rigidbody::constraints);
    type.Field("centerOfMassSet", &Rigidbody::centerOfMassSet);
    type.Field("centerOfMassLocal", &Rigidbody::centerOfMassLocal);
    type.Property("velocity", &Rigidbody::velocity);
    type.Property("angularVelocity", &Rigidbody::angularVelocity);
    type.Method("WakeUp", &Rigidbody::WakeUp);
}
