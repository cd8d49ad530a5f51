// Contact and trigger reports: read from Bullet's manifolds after a step,
// diffed against the previous step, then delivered to components.

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/contact_handler.h"
#include "platform/physics/world_impl.h"

namespace td {

namespace {

// Contact points Bullet keeps within its margin but not touching are not an
// overlap; only touching or penetrating points count.
constexpr float kTouching = 0.0f;

// Rigid-body point velocity, v + w x r, from the velocities saved before the step, because the
// solver has already changed the current ones when contacts are read. Spinning at (0,0,2) with an
// arm of (3,0,0) adds (0,6,0). Statics and riders count as standing still.
btVector3 VelocityAt(const PhysicsRecord& rec, const btVector3& point) {
    if (rec.kind != PhysicsRecord::Kind::Body) return btVector3(0, 0, 0);
    const btVector3 arm = point - rec.object->getWorldTransform().getOrigin();
    return rec.velocityBefore + rec.angularVelocityBefore.cross(arm);
}

// Describes the contact as `self` sees it. When the other collider is attached to a body,
// gameObject is the body's object, not the object holding the collider. Vectors are stored as
// given, so the caller flips their signs for the opposite side.
Collision MakeCollision(Collider* self, Collider* other, Vec3 point, Vec3 normal, Vec3 relVel,
                        Vec3 impulse) {
    Collision c;
    c.thisCollider = self;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other->gameObject();
    c.point = point;
    c.normal = normal;
    c.relativeVelocity = relVel;
    c.impulse = impulse;
    return c;
}

bool Live(const GameObject& go) {
    return !go.destroyed() && go.activeInHierarchy();
}

}  // namespace

// Gathers touching pairs into the scratch lists, sorts them by key, and turns the differences from
// the previous step into `events` for Deliver. Since `events` is emptied here, anything still
// queued from an earlier call is dropped.
void PhysicsWorld::Impl::CollectContacts() {
    triggersNow.clear();
    contactScratch.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* r0 = static_cast<PhysicsRecord*>(m->getBody0()->getUserPointer());
        auto* r1 = static_cast<PhysicsRecord*>(m->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouching) continue;
            Collider* c0 = r0->ColliderAt(pt.m_index0);
            Collider* c1 = r1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const uint64_t key = PairKey(c0->binding().id, c1->binding().id);
            // One trigger is enough to make the pair a trigger pair, so it gets no collision
            // report and needs no point, normal or impulse.
            if (c0->isTrigger || c1->isTrigger) {
                triggersNow.push_back({key, c0, c1});
                continue;
            }
            ContactPair cp;
            cp.key = key;
            cp.a = c0;
            cp.b = c1;
            cp.ra = r0;
            cp.rb = r1;
            cp.depth = pt.getDistance();
            cp.point = pt.getPositionWorldOnB();
            cp.normalOnB = pt.m_normalWorldOnB;
            cp.impulse = pt.getAppliedImpulse();
            cp.order = static_cast<uint32_t>(contactScratch.size());
            contactScratch.push_back(cp);
        }
    }

    auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
    std::sort(triggersNow.begin(), triggersNow.end(), byKey);
    triggersNow.erase(
        std::unique(triggersNow.begin(), triggersNow.end(),
                    [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
        triggersNow.end());
    // One report per collider pair: the deepest point, the summed impulse.
    // Equal keys keep the walk's order (the first of equally deep points
    // wins) by their index; std::stable_sort would allocate a buffer.
    std::sort(contactScratch.begin(), contactScratch.end(),
              [](const ContactPair& x, const ContactPair& y) {
                  return x.key != y.key ? x.key < y.key : x.order < y.order;
              });
    // Compacts in place: `out` counts the pairs kept and never passes i, so no unread entry is
    // overwritten. Keys 5, 5, 9 leave 5 and 9 with out = 2.
    size_t out = 0;
    for (size_t i = 0; i < contactScratch.size(); ++i) {
        if (out > 0 && contactScratch[out - 1].key == contactScratch[i].key) {
            ContactPair& merged = contactScratch[out - 1];
            // Summed before the assignment below, which replaces the whole entry, impulse
            // included. Depths -0.01 and -0.03 with impulses 2 and 3 keep the second point with
            // impulse 5.
            const float impulse = merged.impulse + contactScratch[i].impulse;
            if (contactScratch[i].depth < merged.depth) merged = contactScratch[i];
            merged.impulse = impulse;
        } else {
            contactScratch[out++] = contactScratch[i];
        }
    }
    contactScratch.resize(out);

    // Enters and exits against the previous step; both lists are sorted.
    events.clear();
    // Merge walk with one cursor per list; the smaller key advances alone. Previous keys 3, 7
    // against current 7, 9 give an exit for 3, nothing for 7 and an enter for 9.
    size_t p = 0, n = 0;
    while (p < triggers.size() || n < triggersNow.size()) {
        if (n == triggersNow.size() ||
            (p < triggers.size() && triggers[p].key < triggersNow[n].key)) {
            const TriggerPair& gone = triggers[p++];
            events.push_back({PendingEvent::Type::TriggerExit, gone.a, gone.b, {}});
            events.push_back({PendingEvent::Type::TriggerExit, gone.b, gone.a, {}});
        } else if (p == triggers.size() || triggersNow[n].key < triggers[p].key) {
            const TriggerPair& fresh = triggersNow[n++];
            events.push_back({PendingEvent::Type::TriggerEnter, fresh.a, fresh.b, {}});
            events.push_back({PendingEvent::Type::TriggerEnter, fresh.b, fresh.a, {}});
        } else {
            ++p, ++n;
        }
    }
    // Only after the walk, which still needs the old list. Swapping keeps both buffers' capacity
    // for the next step.
    triggers.swap(triggersNow);

    contactsNow.clear();
    size_t prev = 0;
    for (const ContactPair& cp : contactScratch) {
        // Recorded for continuing pairs too, before the skip below; otherwise a lasting contact
        // would look new again on the following step.
        contactsNow.push_back(cp.key);
        while (prev < contacts.size() && contacts[prev] < cp.key) ++prev;
        // Already touching in the previous step. A pair that has parted just drops out of the
        // list, as collisions have no exit event.
        if (prev < contacts.size() && contacts[prev] == cp.key) continue;
        const Vec3 point = ToVec(cp.point);
        const Vec3 normal = ToVec(cp.normalOnB);
        // Velocity of a as seen from b: a falling at (0,-5,0) onto a static gives (0,-5,0), and
        // the mirrored event for b carries (0,5,0).
        const Vec3 relVel = ToVec(VelocityAt(*cp.ra, cp.point) - VelocityAt(*cp.rb, cp.point));
        const Vec3 impulse = normal * cp.impulse;
        events.push_back({PendingEvent::Type::CollisionEnter, cp.a, cp.b,
                          MakeCollision(cp.a, cp.b, point, normal, relVel, impulse)});
        events.push_back({PendingEvent::Type::CollisionEnter, cp.b, cp.a,
                          MakeCollision(cp.b, cp.a, point, -normal, -relVel, -impulse)});
    }
    contacts.swap(contactsNow);
}

// Handlers may disable or destroy anything; ForgetCollider/ForgetBody clear
// the pointers of events not yet delivered, and every receiver is re-checked.
void PhysicsWorld::Impl::Deliver() {
    for (deliveringAt = 0; deliveringAt < events.size(); ++deliveringAt) {
        const PendingEvent e = events[deliveringAt];
        if (!e.self || !e.other) continue;
        // What reads as destroyed is gone for the game, though freed only at frame end.
        if (e.other->engineState().destroyed || e.other->gameObject().destroyed()) continue;
        // Looks at the queue entry and not at the copy `e`, whose pointers would not show that the
        // collider has gone.
        auto stillValid = [&] { return events[deliveringAt].self != nullptr; };
        Rigidbody* body = e.self->binding().body;
        if (e.type == PendingEvent::Type::CollisionEnter && body && body->collisionCallback()) {
            body->collisionCallback()(events[deliveringAt].collision);
            if (!stillValid()) continue;
        }
        GameObject* receivers[2] = {&e.self->gameObject(), nullptr};
        // Skipped when collider and body share an object, or its handlers would run twice for one
        // event.
        if (body && &body->gameObject() != receivers[0]) receivers[1] = &body->gameObject();
        for (GameObject* go : receivers) {
            if (!go || !Live(*go)) continue;
            // Indexed, with the size read again on each pass, because a handler may add or remove
            // components and invalidate iterators.
            for (size_t k = 0; k < go->components().size() && stillValid(); ++k) {
                Component* comp = go->components()[k].get();
                if (comp->engineState().destroyed) continue;
                auto* handler = dynamic_cast<IContactHandler*>(comp);
                if (!handler) continue;
                const PendingEvent& cur = events[deliveringAt];
                switch (cur.type) {
                    case PendingEvent::Type::TriggerEnter:
                        handler->OnTriggerEnter(*cur.other);
                        break;
                    case PendingEvent::Type::TriggerExit:
                        handler->OnTriggerExit(*cur.other);
                        break;
                    case PendingEvent::Type::CollisionEnter:
                        handler->OnCollisionEnter(cur.collision);
                        break;
                }
            }
            if (!stillValid()) break;
        }
    }
    events.clear();
    deliveringAt = 0;
}

}  // namespace td
