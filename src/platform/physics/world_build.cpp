// Building Bullet objects from colliders and bodies, and dropping them.
//
// Contents: helpers · records · resolving colliders · (re)building bodies ·
// forgetting members. Moving poses around the step is in world_sync.cpp.

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace td {

// ---- helpers -------------------------------------------------------------------

namespace {

Vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

}  // namespace

// Frees a shape with all it refers to, as Bullet's compounds do not own their children and its
// mesh shapes do not own their triangle data. Null is accepted.
void DestroyShape(btCollisionShape* shape) {
    if (!shape) return;
    if (shape->isCompound()) {
        auto* compound = static_cast<btCompoundShape*>(shape);
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i)
            DestroyShape(compound->getChildShape(i));
    } else if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        auto* mesh = static_cast<btBvhTriangleMeshShape*>(shape);
        // Read before the shape is deleted, since the pointer is reachable through the shape
        // alone.
        btStridingMeshInterface* data = mesh->getMeshInterface();
        delete shape;
        delete data;
        return;
    }
    delete shape;
}

namespace {

// Uses the volume of the local bounding box as a weight for the centre of mass, so a sphere of
// radius 0.5 counts as 1. The floor keeps the sum of weights above zero for flat or empty shapes.
float ShapeVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

// Unity-style drag (a rate per second) as Bullet's damping fraction.
float DampingOf(float drag) {
    // Bullet scales velocity by (1 - damping)^dt, so this fraction makes it decay as exp(-drag *
    // dt). Drag 1 gives about 0.632, leaving 37% of the speed after one second; negative drag
    // counts as none.
    return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag);
}

// Bullet multiplies forces and impulses by this factor, so a zero keeps them from acting along
// that axis.
btVector3 LinearFactor(uint32_t c) {
    return btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                     c & kFreezePositionZ ? 0 : 1);
}
btVector3 AngularFactor(uint32_t c) {
    return btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                     c & kFreezeRotationZ ? 0 : 1);
}

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

// Riders carry a body pointer too, so the kind is tested as well.
bool PhysicsRecord::isDynamic() const {
    return kind == Kind::Body && body && !body->isKinematic;
}

// ---- records -------------------------------------------------------------------

PhysicsRecord* PhysicsWorld::Impl::NewRecord() {
    records.push_back(std::make_unique<PhysicsRecord>());
    // The record knows its own index, which lets DropRecord remove it without a search.
    records.back()->slot = static_cast<int>(records.size()) - 1;
    return records.back().get();
}

void PhysicsWorld::Impl::DropRecord(PhysicsRecord* record) {
    if (!record) return;
    if (record->kind == PhysicsRecord::Kind::Body) {
        for (PhysicsRecord* rider : record->riders) DropRecord(rider);
        record->riders.clear();
        // The colliders lose their link to this record but keep binding().body, by which
        // RebuildBody finds them again. Entries are null for colliders that ForgetCollider
        // removed.
        for (Collider* c : record->children)
            if (c) {
                c->binding().object = nullptr;
                c->binding().childIndex = -1;
            }
        if (record->body)
            record->body->binding().object = nullptr, record->body->binding().body = nullptr;
        // Taken out of the world before deletion, because Bullet would otherwise keep a pointer to
        // a freed object.
        world->removeRigidBody(static_cast<btRigidBody*>(record->object));
    } else {
        if (record->collider) record->collider->binding().object = nullptr;
        if (record->owner) EraseValue(record->owner->riders, record);
        world->removeCollisionObject(record->object);
    }
    // The object goes before the shape it points to; deleting a collision object does not free its
    // shape.
    delete record->object;
    DestroyShape(record->shape);
    const int slot = record->slot;
    // Fills the gap with the last record: dropping slot 1 of 4 moves the record from slot 3 to
    // slot 1 and corrects its index. The pop then frees the dropped record, so its pointer is
    // invalid from here on.
    std::swap(records[slot], records.back());
    records[slot]->slot = slot;
    records.pop_back();
}

// ---- resolving colliders ---------------------------------------------------------

namespace {

// Walks up from the collider's own object, so the nearest body wins. A body that has not joined
// this world is passed over and the search goes on to the parents.
Rigidbody* FindBody(Collider& c, PhysicsWorld* world) {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->binding().world == world)
                return rb;
    return nullptr;
}

}  // namespace

// The flag doubles as the sign that a body is queued, so several changed colliders add it to the
// list once.
void MarkBody(std::vector<Rigidbody*>& dirty, Rigidbody* rb) {
    if (!rb || rb->binding().shapeDirty) return;
    rb->binding().shapeDirty = true;
    dirty.push_back(rb);
}

// Decides anew whether a collider belongs to a body or stands alone. With a body it queues that
// body's rebuild; without one it builds a static object here.
void PhysicsWorld::Impl::ResolveCollider(Collider& c) {
    auto& bind = c.binding();
    bind.dirty = false;
    auto* own = static_cast<PhysicsRecord*>(bind.object);
    // A body's record is shared with its other colliders, so it is left for the body's rebuild to
    // replace.
    if (own && own->kind != PhysicsRecord::Kind::Body) DropRecord(own);
    // The previous body must be rebuilt too, or its shape would keep a collider that has since
    // moved elsewhere.
    if (bind.body) MarkBody(dirtyBodies, bind.body);
    bind.object = nullptr;
    bind.childIndex = -1;
    bind.body = FindBody(c, bind.world);
    if (bind.body) {
        // The body's rebuild places it, as a compound child or a rider.
        MarkBody(dirtyBodies, bind.body);
        return;
    }
    PhysicsRecord* rec = NewRecord();
    rec->kind = PhysicsRecord::Kind::Static;
    rec->collider = &c;
    rec->layer = c.gameObject().layer;
    Transform& t = c.transform();
    // Passing false lets a mesh collider that is not convex keep its exact triangles.
    rec->shape = c.CreateShape(AbsScale(t), false);
    auto* object = new btCollisionObject();
    object->setCollisionShape(rec->shape);
    // The scale is already baked into the shape, so position and rotation are all that Bullet
    // needs.
    object->setWorldTransform(ToBt(t.TransformPoint(c.ShapeCenter()), t.rotation()));
    // Leads from a Bullet object back to its record.
    object->setUserPointer(rec);
    if (c.isTrigger)
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Asleep, so Bullet skips refreshing its bounds every step (see Impl()).
    object->setActivationState(ISLAND_SLEEPING);
    rec->object = object;
    bind.object = rec;
    // The mask of -1 accepts all of Bullet's groups; the game's layer is kept in the record and
    // not in these bits.
    world->addCollisionObject(object, btBroadphaseProxy::StaticFilter, -1);
}

// ---- (re)building bodies ---------------------------------------------------------

void PhysicsWorld::Impl::RebuildBody(Rigidbody& rb) {
    auto& bind = rb.binding();
    bind.shapeDirty = false;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    bool keepVelocity = false;
    if (auto* old = static_cast<PhysicsRecord*>(bind.object)) {
        auto* b = static_cast<btRigidBody*>(old->object);
        // Saved before DropRecord deletes the Bullet body that holds them.
        linear = b->getLinearVelocity();
        angular = b->getAngularVelocity();
        keepVelocity = true;
        DropRecord(old);
    }

    PhysicsRecord* rec = NewRecord();
    rec->kind = PhysicsRecord::Kind::Body;
    rec->body = &rb;
    rec->layer = rb.gameObject().layer;
    bind.object = rec;

    const Vec3 origin = rb.transform().position();
    const Quat rotation = rb.transform().rotation();
    // For a unit quaternion the conjugate is the inverse, so this turns world directions into the
    // body's frame.
    const Quat toLocal = glm::conjugate(rotation);
    struct Part {
        Collider* collider;
        btCollisionShape* shape;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Part> solids, triggers;
    for (Collider* c : colliders) {
        if (c->binding().body != &rb) continue;
        Transform& t = c->transform();
        // Passing true makes mesh colliders convex hulls. The offset is a world distance turned
        // into the body's frame: a body at (10, 0, 0) and a shape centre at (10, 0, 2), unrotated,
        // give (0, 0, 2).
        Part part{c, c->CreateShape(AbsScale(t), true),
                  toLocal * (t.TransformPoint(c->ShapeCenter()) - origin), toLocal * t.rotation()};
        (c->isTrigger ? triggers : solids).push_back(part);
    }

    Vec3 com(0.0f);
    if (rb.centerOfMassSet) {
        com = rb.centerOfMassLocal;
    } else if (!solids.empty()) {
        float total = 0.0f;
        for (const Part& p : solids) {
            // Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. Triggers have no say
            // in it.
            const float v = ShapeVolume(*p.shape);
            com += p.position * v;
            total += v;
        }
        com /= total;
    }
    // Kept so that Rigidbody::position() can get from Bullet's origin back to the object's.
    bind.com = com;

    btCollisionShape* shape = nullptr;
    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 to mean immovable, so a zero or negative mass is raised to a tiny
    // positive one.
    const float mass = std::max(rb.mass, 1e-6f);
    if (solids.empty()) {
        // A body without solid colliders still moves; it touches nothing.
        shape = new btSphereShape(0.05f);
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    } else {
        // Above eight children the compound gets a bounding tree; below that, testing them one by
        // one will do.
        auto* compound = new btCompoundShape(solids.size() > 8);
        for (size_t i = 0; i < solids.size(); ++i) {
            // Positions are taken relative to the centre of mass, which is the origin of the
            // Bullet body.
            compound->addChildShape(ToBt(solids[i].position - com, solids[i].rotation),
                                    solids[i].shape);
            rec->children.push_back(solids[i].collider);
            solids[i].collider->binding().object = rec;
            // The same index is valid in the compound and in rec->children; ForgetCollider uses it
            // to clear the entry.
            solids[i].collider->binding().childIndex = static_cast<int>(i);
        }
        shape = compound;
        shape->calculateLocalInertia(mass, inertia);
    }
    rec->shape = shape;

    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0.0f : mass, nullptr, shape,
                                                  rb.isKinematic ? btVector3(0, 0, 0) : inertia);
    auto* body = new btRigidBody(info);
    body->setWorldTransform(BodyFrame(origin, rotation, com));
    // The construction info carried no pose, so the interpolation pose would otherwise stay at the
    // identity.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    body->setUserPointer(rec);
    if (solids.empty())
        body->setCollisionFlags(body->getCollisionFlags() |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rec->object = body;
    // Kept because ApplySettings passes it on whenever it gives the body its mass.
    rec->inertia = inertia;
    bind.body = body;
    // A new Bullet body knows none of the settings yet; ApplySettings below
    // gives it all of them and adds it to the world.
    bind.appliedKinematic = -1;
    bind.appliedMass = bind.appliedDrag = bind.appliedAngularDrag = -1.0f;
    bind.appliedGravity = bind.appliedConstraints = bind.appliedLayer = -1;
    // Recorded as the last written pose, so the next comparison does not take the rebuild for a
    // script moving the object.
    bind.writtenLocalPosition = rb.transform().localPosition;
    bind.writtenLocalRotation = rb.transform().localRotation;
    ApplySettings(rb, /*added=*/false);
    // Carrying the velocities over keeps a moving body from stopping when one of its colliders
    // changes.
    if (keepVelocity && !rb.isKinematic) {
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
    }

    // Bullet's no-response flag holds for a whole object, so a trigger inside the compound could
    // not differ from the solid parts. Each one therefore gets its own object.
    for (const Part& p : triggers) {
        PhysicsRecord* rider = NewRecord();
        rider->kind = PhysicsRecord::Kind::Rider;
        rider->collider = p.collider;
        rider->body = &rb;
        rider->owner = rec;
        rider->layer = p.collider->gameObject().layer;
        rider->shape = p.shape;
        rider->riderOffset = ToBt(p.position - com, p.rotation);
        auto* object = new btCollisionObject();
        object->setCollisionShape(p.shape);
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Kept awake so that Bullet refreshes its bounds as it moves with the body.
        object->setActivationState(DISABLE_DEACTIVATION);
        // The body's frame times the fixed offset gives the trigger's world pose; both are
        // measured from the centre of mass.
        object->setWorldTransform(body->getWorldTransform() * rider->riderOffset);
        object->setUserPointer(rider);
        rider->object = object;
        rec->riders.push_back(rider);
        p.collider->binding().object = rider;
        world->addCollisionObject(object, btBroadphaseProxy::KinematicFilter, -1);
    }
}

// Gives Bullet the body's settings; adds (or re-adds) it to the world when a
// change needs that for Bullet to notice.
void PhysicsWorld::Impl::ApplySettings(Rigidbody& rb, bool added) {
    // Compares the fields with the applied* copies and passes on what differs, so scripts can
    // write the plain fields freely. RebuildBody resets the copies to -1 to have everything sent.
    auto& bind = rb.binding();
    auto* rec = static_cast<PhysicsRecord*>(bind.object);
    btRigidBody* body = bind.body;
    const int kinematic = rb.isKinematic ? 1 : 0;
    const int layer = rb.gameObject().layer;
    const bool readd = !added || kinematic != bind.appliedKinematic || layer != bind.appliedLayer;
    if (readd && added) world->removeRigidBody(body);

    if (kinematic != bind.appliedKinematic || rb.mass != bind.appliedMass) {
        const float mass = std::max(rb.mass, 1e-6f);
        btVector3 inertia = rec->inertia;
        // Right after a build appliedMass is -1, so the inertia worked out there is used as it is;
        // a later change of mass computes it again from the shape.
        if (bind.appliedMass > 0.0f && rb.mass != bind.appliedMass && !rec->children.empty())
            rec->shape->calculateLocalInertia(mass, inertia), rec->inertia = inertia;
        int flags = body->getCollisionFlags();
        if (kinematic) {
            body->setMassProps(0.0f, btVector3(0, 0, 0));
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body->setMassProps(mass, inertia);
            body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, so the state
            // has to be forced.
            body->forceActivationState(ACTIVE_TAG);
        }
        // Brings the world-space tensor in line with the new mass; Rigidbody::AddTorque reads it.
        body->updateInertiaTensor();
        bind.appliedKinematic = kinematic;
        bind.appliedMass = rb.mass;
    }
    if (readd) {
        rec->layer = layer;
        bind.appliedLayer = layer;
        // Done after mass and flags are set, because Bullet looks at them when it files a body as
        // static or moving.
        world->addRigidBody(
            body, kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
            -1);
        bind.appliedGravity = -1;  // addRigidBody resets a body's gravity
    }
    if (rb.drag != bind.appliedDrag || rb.angularDrag != bind.appliedAngularDrag) {
        body->setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));
        bind.appliedDrag = rb.drag;
        bind.appliedAngularDrag = rb.angularDrag;
    }
    const int gravity = rb.useGravity ? 1 : 0;
    if (gravity != bind.appliedGravity) {
        int flags = body->getFlags();
        // Both the flag and the zero vector are needed: without the flag, Bullet would put the
        // world's gravity back when it is changed or the body is added again.
        body->setFlags(gravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                               : flags | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(gravity ? world->getGravity() : btVector3(0, 0, 0));
        bind.appliedGravity = gravity;
    }
    if (rb.constraints != bind.appliedConstraints) {
        body->setLinearFactor(LinearFactor(rb.constraints));
        body->setAngularFactor(AngularFactor(rb.constraints));
        bind.appliedConstraints = rb.constraints;
    }
}

void PhysicsWorld::Impl::BuildPending() {
    if (dirtyColliders.empty() && dirtyBodies.empty()) return;
    // Colliders first: resolving one may mark its body for a rebuild.
    std::vector<Collider*> cs;
    // Swapping empties the shared list first, so anything queued during the loop goes to the fresh
    // list and does not disturb the iteration.
    cs.swap(dirtyColliders);
    for (Collider* c : cs) ResolveCollider(*c);
    std::vector<Rigidbody*> bs;
    // Taken after the colliders are resolved, so bodies they marked are rebuilt in this same pass.
    bs.swap(dirtyBodies);
    for (Rigidbody* rb : bs) RebuildBody(*rb);
}

// ---- forgetting members ----------------------------------------------------------

void PhysicsWorld::Impl::ForgetCollider(Collider& c) {
    auto& bind = c.binding();
    auto* own = static_cast<PhysicsRecord*>(bind.object);
    if (own && own->kind == PhysicsRecord::Kind::Body) {
        // The body's shape keeps the child until its rebuild; it reports nothing.
        if (bind.childIndex >= 0) own->children[bind.childIndex] = nullptr;
    } else if (own) {
        DropRecord(own);
    }
    if (bind.body) MarkBody(dirtyBodies, bind.body);
    EraseValue(dirtyColliders, &c);
    const int slot = bind.slot;
    // Moves the last collider into the gap and corrects its slot; if this one is the last, it is
    // written onto itself and popped.
    colliders[slot] = colliders.back();
    colliders[slot]->binding().slot = slot;
    colliders.pop_back();
    const uint32_t id = bind.id;
    // A pair key holds two collider ids, one in each 32-bit half, so a key made of 3 and 7 is
    // matched by either id.
    auto mentions = [id](uint64_t key) { return uint32_t(key >> 32) == id || uint32_t(key) == id; };
    std::erase_if(triggers, [&](const TriggerPair& p) { return mentions(p.key); });
    std::erase_if(contacts, mentions);
    // Events before deliveringAt are left alone; those from there on could still reach a handler
    // with a pointer to this collider.
    for (size_t i = deliveringAt; i < events.size(); ++i) {
        PendingEvent& e = events[i];
        if (e.self == &c || e.other == &c) e.self = e.other = nullptr;
        if (e.collision.thisCollider == &c) e.collision.thisCollider = nullptr;
    }
    // Comes last, as the id, slot and body are read from the binding above.
    bind = Collider::Binding{};
}

void PhysicsWorld::Impl::ForgetBody(Rigidbody& rb) {
    auto& bind = rb.binding();
    // The record is null for a body that has not been built yet, which DropRecord accepts.
    DropRecord(static_cast<PhysicsRecord*>(bind.object));
    // The body's colliders go back to the queue, where ResolveCollider finds them another body
    // further up or makes them static. The dirty flag keeps one from being queued twice.
    for (Collider* c : colliders)
        if (c->binding().body == &rb) {
            c->binding().body = nullptr;
            c->binding().object = nullptr;
            c->binding().childIndex = -1;
            if (!c->binding().dirty) {
                c->binding().dirty = true;
                dirtyColliders.push_back(c);
            }
        }
    EraseValue(dirtyBodies, &rb);
    const int slot = bind.slot;
    bodies[slot] = bodies.back();
    bodies[slot]->binding().slot = slot;
    bodies.pop_back();
    // The body is cleared from undelivered events, but the events stay, as their colliders may
    // still be there.
    for (size_t i = deliveringAt; i < events.size(); ++i)
        if (events[i].collision.rigidbody == &rb) events[i].collision.rigidbody = nullptr;
    // Also discards pending forces and velocities, and clears the world pointer so that a later
    // Rigidbody::Leave does nothing.
    bind = Rigidbody::Binding{};
}

}  // namespace td
