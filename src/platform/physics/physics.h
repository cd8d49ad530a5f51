#pragma once
// Physics: scene queries and global settings of the current engine's
// physics world. Queries see the world as of the last step (plus colliders
// that joined since, once the next step builds them; call SyncTransforms()
// to build them at once).

#include <optional>
#include <vector>

#include "platform/physics/physics_types.h"

namespace td {

class Physics {
  public:
    static constexpr LayerMask kDefaultRaycastLayers = kAllLayers;
    static constexpr float kInfinity = 1e30f;

    // Nearest hit along the ray within maxDistance. A ray that starts inside a
    // collider does not hit that collider. `direction` need not be unit length.
    static std::optional<RaycastHit> Raycast(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        LayerMask layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        LayerMask layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose shape overlaps the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, LayerMask layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Collision matrix of layers 0..31: ignored pairs neither touch nor report
    // contacts or triggers. Queries are not affected. A body's colliders meet
    // others with the layer of the body's object; a static collider with its own.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    // Whether queries with UseGlobal report triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Builds pending colliders and re-reads the pose of every collider from
    // its transform now, static level geometry included.
    static void SyncTransforms();
};

}  // namespace td
