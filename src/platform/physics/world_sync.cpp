// Moving poses between transforms and Bullet around each step.

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace td {

// ---- before the step -------------------------------------------------------------

void PhysicsWorld::Impl::MoveRiders(const PhysicsRecord& bodyRecord) {
    // The frame's origin is the centre of mass, not the transform's position, so riderOffset is
    // relative to that centre. Call this after the body's pose is set, or the riders stay one move
    // behind.
    const btTransform& frame = bodyRecord.object->getWorldTransform();
    for (PhysicsRecord* rider : bodyRecord.riders)
        rider->object->setWorldTransform(frame * rider->riderOffset);
}

// Hands each body what was queued in its binding since the last step. Velocities and forces are
// used up here, and dropped for a kinematic body, but the move flags stay set because
// WriteBackBodies still needs them.
void PhysicsWorld::Impl::PrepareBodies() {
    for (Rigidbody* rb : bodies) {
        auto& bind = rb->binding();
        btRigidBody* body = bind.body;
        if (!body) continue;
        ApplySettings(*rb, /*added=*/true);
        Transform& t = rb->transform();
        if (rb->isKinematic) {
            // Bullet derives the kinematic velocity from this move.
            const Vec3 p = bind.hasMovePosition ? bind.movePosition : t.position();
            const Quat q = bind.hasMoveRotation ? bind.moveRotation : t.rotation();
            // The interpolation pose is left at the old place on purpose: Bullet takes the
            // velocity from the difference between the two.
            body->setWorldTransform(BodyFrame(p, q, bind.com));
        } else {
            // Compares local values with those last written back, so a parent's motion alone does
            // not count as a move and the simulation keeps the body's pose.
            const bool moved = t.localPosition != bind.writtenLocalPosition ||
                               t.localRotation != bind.writtenLocalRotation;
            if (moved || bind.hasMovePosition || bind.hasMoveRotation) {
                const Vec3 p = bind.hasMovePosition ? bind.movePosition : t.position();
                const Quat q = bind.hasMoveRotation ? bind.moveRotation : t.rotation();
                body->setWorldTransform(BodyFrame(p, q, bind.com));
                // A jump, not a motion: left behind, the interpolation pose would still describe
                // the place before the move.
                body->setInterpolationWorldTransform(body->getWorldTransform());
                body->activate(true);
            }
            if (bind.hasPendingVelocity) {
                body->setLinearVelocity(ToBt(bind.pendingVelocity));
                body->activate(true);
            }
            if (bind.hasPendingAngularVelocity) {
                body->setAngularVelocity(ToBt(bind.pendingAngularVelocity));
                body->activate(true);
            }
            // Skipped when both are zero, since waking the body every step would reset its sleep
            // timer and keep it from ever coming to rest.
            if (bind.force != Vec3(0.0f) || bind.torque != Vec3(0.0f)) {
                body->applyCentralForce(ToBt(bind.force));
                body->applyTorque(ToBt(bind.torque));
                body->activate(true);
            }
            // Freeze flags hold the axes still, whatever a script set.
            body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
            body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
        }
        auto* rec = static_cast<PhysicsRecord*>(bind.object);
        // Taken after queued velocities and frozen axes are applied. Forces only gather in Bullet
        // until the step, so they are not part of these values.
        rec->velocityBefore = body->getLinearVelocity();
        rec->angularVelocityBefore = body->getAngularVelocity();
        bind.force = bind.torque = Vec3(0.0f);
        bind.hasPendingVelocity = bind.hasPendingAngularVelocity = false;
        MoveRiders(*rec);
    }
}

// ---- after the step --------------------------------------------------------------

void PhysicsWorld::Impl::WriteBackBodies() {
    for (Rigidbody* rb : bodies) {
        auto& bind = rb->binding();
        btRigidBody* body = bind.body;
        if (!body) continue;
        Transform& t = rb->transform();
        // A kinematic body without a queued move follows its transform, so there is nothing to
        // write back.
        if (!rb->isKinematic || bind.hasMovePosition || bind.hasMoveRotation) {
            const btTransform& frame = body->getWorldTransform();
            const Quat q = ToQuat(frame.getRotation());
            // Undoes the centre-of-mass shift. With com (0, 1, 0), a quarter turn about z and the
            // frame at (5, 0, 0), q * com is (-1, 0, 0) and the position is (6, 0, 0).
            t.SetPosition(ToVec(frame.getOrigin()) - q * bind.com);
            t.SetRotation(q);
            // Read back from the transform, not computed, so that the exact comparison in
            // PrepareBodies finds no difference unless something else changes them.
            bind.writtenLocalPosition = t.localPosition;
            bind.writtenLocalRotation = t.localRotation;
        }
        bind.hasMovePosition = bind.hasMoveRotation = false;
        MoveRiders(*static_cast<PhysicsRecord*>(bind.object));
    }
}

// Copies transforms into Bullet without a step, refreshing bounds so that queries see the new
// places. Queued moves, velocities and forces are left for the next PrepareBodies.
void PhysicsWorld::Impl::ReadAllPoses() {
    BuildPending();
    for (auto& rec : records) {
        if (rec->kind != PhysicsRecord::Kind::Static) continue;
        Collider& c = *rec->collider;
        Transform& t = c.transform();
        rec->object->setWorldTransform(ToBt(t.TransformPoint(c.ShapeCenter()), t.rotation()));
        world->updateSingleAabb(rec->object);
    }
    for (Rigidbody* rb : bodies) {
        auto& bind = rb->binding();
        if (!bind.body) continue;
        Transform& t = rb->transform();
        bind.body->setWorldTransform(BodyFrame(t.position(), t.rotation(), bind.com));
        // With both poses equal, a kinematic body gains no velocity from this jump.
        bind.body->setInterpolationWorldTransform(bind.body->getWorldTransform());
        // Marks the pose as known, so the next PrepareBodies does not take it for a fresh move and
        // wake the body.
        bind.writtenLocalPosition = t.localPosition;
        bind.writtenLocalRotation = t.localRotation;
        MoveRiders(*static_cast<PhysicsRecord*>(bind.object));
        world->updateSingleAabb(bind.body);
    }
}

}  // namespace td
