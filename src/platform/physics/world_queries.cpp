// Scene queries: ray casts and sphere overlap. Rays walk the world through
// CastRay (world_ray.h), exact on boxes.
//
// Bullet filters rays two ways (the ray's group must be in the target's mask
// and the other way round); these callbacks replace that with the game's
// rule: the target collider's layer must be in the query's mask.

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"
#include "platform/physics/world_ray.h"

namespace td {

namespace {

// Far enough for any level, near enough for float precision.
constexpr float kLongestRay = 100000.0f;

// The layer mask and trigger rule shared by rays and overlaps. Accepts takes null and refuses it,
// so a failed ColliderAt lookup can be passed straight in.
struct QueryFilter {
    LayerMask mask;
    bool hitTriggers;
    bool Accepts(const Collider* c) const {
        return c && (mask & LayerBit(c->gameObject().layer)) && (hitTriggers || !c->isTrigger);
    }
    // Coarse test on the whole object; compound children are checked per hit.
    bool AcceptsObject(const btCollisionObject* o) const {
        auto* rec = static_cast<PhysicsRecord*>(o->getUserPointer());
        if (!rec) return false;
        // A body's children may differ in layer and trigger flag, so any body with a child passes
        // here and Accepts decides on the child that was hit.
        if (rec->kind == PhysicsRecord::Kind::Body) return !rec->children.empty();
        return Accepts(rec->collider);
    }
};

// An attached body's object counts as the root even if it has parents itself; without a body, the
// topmost ancestor does.
GameObject* RootOf(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody()) return &rb->gameObject();
    Transform* t = &c.transform();
    while (t->parent()) t = t->parent();
    return &t->gameObject();
}

// Expects a unit normal, which both callers provide. Here gameObject is the collider's own object,
// while a Collision names the body's.
RaycastHit MakeHit(Collider& c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.collider = &c;
    hit.gameObject = &c.gameObject();
    hit.rigidbody = c.attachedRigidbody();
    hit.root = RootOf(c);
    hit.tag = c.gameObject().tag;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

// Receives hits from the ray walk. In single mode it shortens the ray at each accepted hit and
// keeps the last one; with `all` set it leaves the length alone and stores every accepted hit.
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    bool all = false;
    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;                          // every hit, for RaycastAll
    Found nearest{nullptr, 1.0f, btVector3(0, 0, 0)};  // a single ray allocates nothing

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        auto* rec = static_cast<PhysicsRecord*>(r.m_collisionObject->getUserPointer());
        // For compounds Bullet passes the child index in m_triangleIndex. With no shape info, -1
        // yields null for a body and is ignored for a single-collider record.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = rec ? rec->ColliderAt(index) : nullptr;
        // Returning the unchanged fraction keeps the ray at its length, so a filtered-out collider
        // does not hide what lies behind it.
        if (!filter.Accepts(c)) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray leaving a shape it started in does not hit it.
        if (normal.dot(to - from) > 0 || r.m_hitFraction <= 0) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            found.push_back({c, r.m_hitFraction, normal});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        nearest = {c, r.m_hitFraction, normal};
        return r.m_hitFraction;
    }
};

bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && global);
}

}  // namespace

namespace {

// The ray's segment; false for a zero direction or length.
bool RaySegment(Vec3 origin, Vec3 direction, float maxDistance, RayCollector& cb, float& length) {
    const float dirLength = glm::length(direction);
    // Caps long and infinite distances so that the end point stays finite. Direction need not be
    // unit length: (0,0,2) with a distance of 10 ends 10 units along z, not 20.
    length = std::min(maxDistance, kLongestRay);
    // Written as negated comparisons so that NaN fails them too.
    if (!(dirLength > 0.0f) || !(length > 0.0f)) return false;
    // One NaN or infinite component makes the sum non-finite, so a single test covers all three.
    if (!std::isfinite(origin.x + origin.y + origin.z) || !std::isfinite(dirLength)) return false;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + direction / dirLength * length);
    return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggerInteraction triggers) {
    RayCollector cb;
    cb.filter = {mask, HitsTriggers(triggers, queriesHitTriggers)};
    float length = 0.0f;
    impl_->BuildPending();
    if (RaySegment(origin, direction, maxDistance, cb, length))
        CastRay(*impl_->world, cb.from, cb.to, cb);
    // Also the way out for a rejected segment, since no cast ran and `nearest` is still empty.
    if (!cb.nearest.collider) return std::nullopt;
    const auto& f = cb.nearest;
    // The fraction is a share of the capped segment: 0.25 of a length of 10 is a distance of 2.5.
    return MakeHit(*f.collider, ToVec(cb.from.lerp(cb.to, f.fraction)),
                   ToVec(f.normal.normalized()), f.fraction * length);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggerInteraction triggers) {
    RayCollector cb;
    cb.all = true;
    cb.filter = {mask, HitsTriggers(triggers, queriesHitTriggers)};
    float length = 0.0f;
    impl_->BuildPending();
    if (RaySegment(origin, direction, maxDistance, cb, length))
        CastRay(*impl_->world, cb.from, cb.to, cb);
    // Nothing in the collector orders the hits by distance; equal fractions keep the order they
    // were reported in.
    std::stable_sort(cb.found.begin(), cb.found.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    hits.reserve(cb.found.size());
    for (const auto& f : cb.found)
        hits.push_back(MakeHit(*f.collider, ToVec(cb.from.lerp(cb.to, f.fraction)),
                               ToVec(f.normal.normalized()), f.fraction * length));
    return hits;
}

namespace {

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != probe && filter.AcceptsObject(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the probe on either side, and the child index must come from the other
        // object's side.
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        auto* rec = static_cast<PhysicsRecord*>(other->getUserPointer());
        Collider* c = rec ? rec->ColliderAt(probeIsA ? indexB : indexA) : nullptr;
        // Runs per contact point, so a collider may be added repeatedly; OverlapSphere removes the
        // repeats.
        if (filter.Accepts(c)) found.push_back(c);
        return 0;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    impl_->BuildPending();
    if (!std::isfinite(center.x + center.y + center.z) || !std::isfinite(radius)) return {};
    // Zero and negative radii become a tiny sphere, so the call acts much like a point test.
    // Declared before the probe, which keeps a pointer to it.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb;
    cb.filter = {mask, HitsTriggers(triggers, queriesHitTriggers)};
    cb.probe = &probe;
    impl_->world->contactTest(&probe, cb);
    // Sorting by registration id makes the result independent of memory addresses and puts repeats
    // side by side, as std::unique needs.
    std::sort(cb.found.begin(), cb.found.end(),
              [](Collider* a, Collider* b) { return a->binding().id < b->binding().id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

}  // namespace td
