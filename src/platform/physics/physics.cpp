// The static query and settings front of the current engine's world. With
// no engine running, queries find nothing and settings are ignored.

#include "platform/physics/physics.h"

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"

namespace td {

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Looked up on each call, because the world belongs to the engine running now and a stored
    // pointer could outlive it.
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return std::nullopt;
    return w->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world only records the change and applies it to existing pairs at the start of its next
    // step. Without a world the setting is lost, not kept for a later engine.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The fallback equals the gravity a new world starts with, so callers see the same default
    // before and after the engine starts.
    return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}
void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Answers true without a world, which is also the documented default; the null test has to
    // come first, as the right side dereferences the pointer.
    return !w || w->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = on;
}
void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return nullptr;
    const auto& all = w->colliders2D();
    // The list is in enable order and removal closes the gap without reordering, so walking
    // backwards finds the rectangle enabled last. With A, B and C enabled in turn over the same
    // point, C wins; disabling and re-enabling A moves it to the end, and A wins.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        BoxCollider2D* c = *it;
        // LayerBit wraps the layer into 0 to 31, so layer 33 would test bit 1. The geometry test,
        // which reads the transform, runs only for rectangles that pass the state and layer tests.
        // isTrigger plays no part in the choice.
        if (c->isActiveAndEnabled() && (layerMask & LayerBit(c->gameObject().layer)) &&
            c->OverlapPoint(point))
            return c;
    }
    return nullptr;
}

}  // namespace td
