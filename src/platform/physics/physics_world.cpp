// PhysicsWorld: Bullet set-up, pair filtering, the step and membership.

#include "platform/physics/physics_world.h"

#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace td {

namespace {

PhysicsRecord* RecordOf(const btCollisionObject* o) {
    return static_cast<PhysicsRecord*>(o->getUserPointer());
}

// Which pairs Bullet may consider at all. Level geometry never meets level
// geometry; a body never meets its own triggers; the layer matrix applies;
// solid pairs need a dynamic body on one side (kinematic bodies push but are
// not pushed, so kinematic-static contacts are meaningless), while triggers
// report any body, kinematic ones included.
bool PairWanted(const CollisionMatrix& matrix, const PhysicsRecord& a, const PhysicsRecord& b) {
    if (!a.hasBody() && !b.hasBody()) return false;
    if (a.body && a.body == b.body) return false;
    if (!matrix.Collides(a.layer, b.layer)) return false;
    auto trigger = [](const PhysicsRecord& r) {
        return r.kind == PhysicsRecord::Kind::Rider ||
               (r.kind == PhysicsRecord::Kind::Static && r.collider && r.collider->isTrigger);
    };
    if (trigger(a) || trigger(b)) return true;
    return a.isDynamic() || b.isDynamic();
}

class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = RecordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = RecordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && PairWanted(matrix_, *a, *b);
    }

  private:
    const CollisionMatrix& matrix_;
};

// Bullet's own dispatcher refuses pairs of two static-or-kinematic objects,
// which would hide a kinematic car entering a fixed trigger.
class PairDispatcher : public btCollisionDispatcher {
  public:
    PairDispatcher(btCollisionConfiguration* config, const CollisionMatrix& matrix)
        : btCollisionDispatcher(config), matrix_(matrix) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        auto* ra = RecordOf(a);
        auto* rb = RecordOf(b);
        return ra && rb && PairWanted(matrix_, *ra, *rb);
    }

  private:
    const CollisionMatrix& matrix_;
};

}  // namespace

PhysicsWorld::Impl::Impl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<PairDispatcher>(config.get(), matrix);
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<PairFilter>(matrix);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Level geometry never moves by itself; refreshing the bounds of its
    // 2,000 boxes every step cost as much as the rest of the step together.
    // Bullet refreshes only active objects when not forced, so static objects
    // are added asleep; moved ones are refreshed one by one (ReadAllPoses).
    world->setForceUpdateAllAabbs(false);
    // Room for a busy step (a pile-up of a dozen cars against barriers), so
    // the first contacts of a run do not grow the lists step by step.
    triggers.reserve(64);
    triggersNow.reserve(64);
    contacts.reserve(512);
    contactsNow.reserve(512);
    contactScratch.reserve(2048);
    events.reserve(1024);
}

PhysicsWorld::Impl::~Impl() {
    while (!records.empty()) {
        PhysicsRecord* r = records.back().get();
        // Riders go with their body.
        DropRecord(r->kind == PhysicsRecord::Kind::Rider ? r->owner : r);
    }
}

TD_REGISTER_SYSTEM(PhysicsWorld);

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world at shutdown; they must not call back.
    for (Collider* c : impl_->colliders) c->binding() = Collider::Binding{};
    for (Rigidbody* rb : impl_->bodies) rb->binding() = Rigidbody::Binding{};
    for (BoxCollider2D* c : colliders2D_) c->slot = -1;
    impl_->colliders.clear();
    impl_->bodies.clear();
    for (auto& r : impl_->records) r->collider = nullptr, r->body = nullptr, r->children.clear();
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Step(float dt) {
    if (stepping_) return;  // a contact handler asked for a step; the current one goes on
    stepping_ = true;
    Impl& w = *impl_;
    w.BuildPending();
    if (w.matrixChanged) {
        // Re-adding drops the pairs the new matrix forbids and finds the new ones.
        w.matrixChanged = false;
        for (Rigidbody* rb : w.bodies) rb->binding().appliedLayer = -1;
        for (auto& r : w.records)
            if (r->kind == PhysicsRecord::Kind::Rider) {
                w.world->removeCollisionObject(r->object);
                w.world->addCollisionObject(r->object, btBroadphaseProxy::KinematicFilter, -1);
            }
    }
    w.PrepareBodies();
    w.world->stepSimulation(dt, 0, dt);
    w.WriteBackBodies();
    w.CollectContacts();
    stepping_ = false;
    w.Deliver();
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
    std::vector<Collider*> cs = impl_->colliders;
    for (Collider* c : cs)
        if (c->gameObject().scene() == &scene) RemoveCollider(*c);
    std::vector<Rigidbody*> bs = impl_->bodies;
    for (Rigidbody* rb : bs)
        if (rb->gameObject().scene() == &scene) RemoveBody(*rb);
    std::vector<BoxCollider2D*> c2 = colliders2D_;
    for (BoxCollider2D* c : c2)
        if (c->gameObject().scene() == &scene) RemoveCollider2D(*c);
}

void PhysicsWorld::SyncTransforms() {
    impl_->ReadAllPoses();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (impl_->matrix.Collides(a, b) == !ignore) return;
    impl_->matrix.Set(a, b, !ignore);
    impl_->matrixChanged = true;
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !impl_->matrix.Collides(a, b);
}

Vec3 PhysicsWorld::gravity() const {
    return ToVec(impl_->world->getGravity());
}
void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world->setGravity(ToBt(g));
    for (Rigidbody* rb : impl_->bodies) rb->binding().appliedGravity = -1;
}

uint64_t PhysicsWorld::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const btVector3& v) {
        for (int i = 0; i < 3; ++i) {
            uint32_t bits;
            const float f = v[i];
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    };
    for (const Rigidbody* rb : impl_->bodies) {
        const btRigidBody* b = rb->binding().body;
        if (!b) continue;
        const btTransform& t = b->getWorldTransform();
        mix(t.getOrigin());
        const btQuaternion q = t.getRotation();
        mix(btVector3(q.x(), q.y(), q.z()));
        mix(btVector3(q.w(), 0, 0));
        mix(b->getLinearVelocity());
        mix(b->getAngularVelocity());
    }
    return h;
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

// ---- membership ------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    auto& bind = c.binding();
    if (bind.world == this) return;
    bind = Collider::Binding{};
    bind.world = this;
    bind.id = impl_->nextColliderId++;
    bind.slot = static_cast<int>(impl_->colliders.size());
    bind.dirty = true;
    impl_->colliders.push_back(&c);
    impl_->dirtyColliders.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.binding().world == this) impl_->ForgetCollider(c);
}

void PhysicsWorld::MarkColliderDirty(Collider& c) {
    auto& bind = c.binding();
    if (bind.world != this || bind.dirty) return;
    bind.dirty = true;
    impl_->dirtyColliders.push_back(&c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    auto& bind = rb.binding();
    if (bind.world == this) return;
    bind = Rigidbody::Binding{};
    bind.world = this;
    bind.id = impl_->nextBodyId++;
    bind.slot = static_cast<int>(impl_->bodies.size());
    bind.shapeDirty = true;
    impl_->bodies.push_back(&rb);
    impl_->dirtyBodies.push_back(&rb);
    // Colliders below now belong to this body (unless a nearer one claims them).
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        MarkColliderDirty(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.binding().world == this) impl_->ForgetBody(rb);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& rb) {
    if (rb.binding().world == this) MarkBody(impl_->dirtyBodies, &rb);
}

void PhysicsWorld::AddCollider2D(BoxCollider2D& c) {
    if (c.slot >= 0) return;
    c.slot = static_cast<int>(colliders2D_.size());
    colliders2D_.push_back(&c);
}

void PhysicsWorld::RemoveCollider2D(BoxCollider2D& c) {
    if (c.slot < 0 || c.slot >= static_cast<int>(colliders2D_.size()) || colliders2D_[c.slot] != &c)
        return;
    // Keeps enable order: OverlapPoint prefers the rectangle enabled last.
    colliders2D_.erase(colliders2D_.begin() + c.slot);
    for (size_t i = c.slot; i < colliders2D_.size(); ++i)
        colliders2D_[i]->slot = static_cast<int>(i);
    c.slot = -1;
}

}  // namespace td
