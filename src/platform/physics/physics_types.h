#pragma once
// Plain value types of the physics layer: force modes, axis freeze flags,
// query options, bounds, ray hits and collision reports.

#include <cstdint>
#include <string>

#include "platform/engine/math.h"

namespace td {

class Collider;
class GameObject;
class Rigidbody;

// How AddForce and friends interpret their vector.
enum class ForceMode {
    Force,           // N, applied over the step; mass matters
    Impulse,         // N·s, applied at once; mass matters
    VelocityChange,  // m/s, applied at once; mass ignored
    Acceleration,    // m/s², applied over the step; mass ignored
};

// Per-axis freeze flags of a rigid body, combined with |. Axes are world
// axes, as Bullet's linear and angular factors are.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::queriesHitTriggers decides
    Ignore,
    Collide,
};

// A layer mask: bit n set means layer n is included.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) {
    return 1u << (layer & 31);
}

// Axis-aligned box in world space.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool Contains(Vec3 p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's own object
    Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
    // The rigid body's object, or the topmost object of the collider's
    // hierarchy when it has no body: "what was hit" as a whole.
    GameObject* root = nullptr;
    std::string tag;  // the collider's object's tag
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// A new contact, reported once to each side (see PhysicsWorld for delivery).
struct Collision {
    // The other side: its rigid body's object when it has one, else the
    // collider's object.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other body, or null for level geometry
    Collider* thisCollider = nullptr;
    Vec3 point{0.0f};             // world contact point
    Vec3 normal{0.0f};            // points from the other side towards this one
    Vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, before the step
    Vec3 impulse{0.0f};           // total impulse the solver applied this step, along the normal
};

}  // namespace td
