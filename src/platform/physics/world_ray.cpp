/*
 * Casts a segment through the physics world. CastRay builds a RayWalk, the broadphase hands it
 * each candidate object, and Test sends boxes to the slab test and other shapes to Bullet's. Both
 * routes report to the caller's callback, whose m_closestHitFraction is the shared state: when the
 * callback lowers it, farther hits are dropped. Candidates need not arrive nearest first, so the
 * result rests on that comparison and not on the order of visits.
 */
#include "platform/physics/world_ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace td {

// The box is the overlap of three slabs, one per axis, so the segment is inside it between the
// latest entry and the earliest exit. With half extent 1, a start at -3 and a run of 4 along one
// axis, that slab is entered at (-1 + 3) / 4 = 0.5 and left at (1 + 3) / 4 = 1. A zero-length
// segment sets no face and so never hits.
bool RayEntersBox(const btTransform& pose, const btVector3& half, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal) {
    // In the box's frame, in double: a point 10 km out keeps its millimetres.
    const btMatrix3x3& basis = pose.getBasis();
    const double offset[3] = {double(from.x()) - pose.getOrigin().x(),
                              double(from.y()) - pose.getOrigin().y(),
                              double(from.z()) - pose.getOrigin().z()};
    const double along[3] = {double(to.x()) - from.x(), double(to.y()) - from.y(),
                             double(to.z()) - from.z()};
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int face = -1;
    double faceSign = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Column k of the basis is the box's axis k in the world.
        const double ax = basis[0][k], ay = basis[1][k], az = basis[2][k];
        const double o = ax * offset[0] + ay * offset[1] + az * offset[2];
        const double d = ax * along[0] + ay * along[1] + az * along[2];
        const double h = half[k];
        if (d == 0.0) {
            if (o < -h || o > h) return false;  // beside the slab and parallel to it
            continue;
        }
        double near = (-h - o) / d, far = (h - o) / d;
        if (near > far) std::swap(near, far);
        // Strictly greater, so when the segment meets an edge and two entries tie, the lower axis
        // supplies the normal.
        if (near > enter) {
            enter = near;
            face = k;
            // The entry face looks back against the ray: moving towards +k enters through the -k
            // face.
            faceSign = d > 0.0 ? -1.0 : 1.0;
        }
        leave = std::min(leave, far);
        // Equality passes, so a segment that only touches an edge or corner still counts as
        // entering.
        if (enter > leave) return false;
    }
    // A ray from inside (or on) the box leaves it, which is no hit.
    if (face < 0 || !(enter > 0.0) || enter > 1.0) return false;
    fraction = static_cast<btScalar>(enter);
    normal = basis.getColumn(face) * static_cast<btScalar>(faceSign);
    return true;
}

namespace {

using RayResult = btCollisionWorld::RayResultCallback;

void ReportBox(const btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
               int child, const btVector3& from, const btVector3& to, RayResult& cb) {
    btScalar fraction;
    btVector3 normal;
    // Bullet keeps a box's extents reduced by its margin; adding the margin back puts the slabs on
    // the full-size faces.
    if (!RayEntersBox(pose, box.getHalfExtentsWithMargin(), from, to, fraction, normal)) return;
    // An equal fraction is dropped too, so of two boxes hit at the same distance the first one
    // tested stays.
    if (fraction >= cb.m_closestHitFraction) return;
    // Both info and result live on this stack frame, so a callback must copy what it wants to
    // keep. A child of -1 marks a plain box, which gets no shape info.
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, normal, fraction);
    cb.addSingleResult(result, true);
}

// Passes a compound child's hits on with the child's index, as Bullet's own
// compound ray test does.
struct ChildHits : RayResult {
    RayResult& outer;
    int child;
    ChildHits(RayResult& o, int index) : outer(o), child(index) {
        // Starts from the nearest hit so far, so Bullet's test of this child can skip anything
        // farther.
        m_closestHitFraction = outer.m_closestHitFraction;
        m_flags = outer.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return outer.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        // Only fills a gap: a shape that reports its own part and triangle keeps them.
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        const btScalar result = outer.addSingleResult(r, worldNormal);
        // The outer callback decides what counts as nearest. Copying its fraction back narrows the
        // rest of this child's test, which reads this object's field and not the outer one.
        m_closestHitFraction = outer.m_closestHitFraction;
        return result;
    }
};

struct RayWalk : btBroadphaseRayCallback {
    btVector3 from, to;
    // Bullet's single-object test takes poses, so the end points are also kept as transforms
    // without rotation.
    btTransform fromPose, toPose;
    RayResult& cb;

    RayWalk(const btVector3& f, const btVector3& t, RayResult& result)
        : from(f),
          to(t),
          fromPose(btQuaternion::getIdentity(), f),
          toPose(btQuaternion::getIdentity(), t),
          cb(result) {
        // The cached direction the broadphase's box tests read, as Bullet's
        // own ray walk sets it.
        const btVector3 direction = (to - from).normalized();
        // A zero component gets a huge inverse in place of a division by zero. The signs tell the
        // box test which corner comes first on each axis.
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] =
                direction[k] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        // This is the segment's length: from the origin to (0, 3, 4) the direction is (0, 0.6,
        // 0.8) and the limit is 5.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than 0, so later objects are turned away before their shapes are
        // tested. Box hits lie above 0, so they do not trigger this by themselves.
        if (cb.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The filter is asked once for the whole object; ReportBox relies on that and does not ask
        // again.
        if (cb.needsCollision(object->getBroadphaseHandle())) Test(object);
        return true;
    }

    void Test(btCollisionObject* object) {
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            ReportBox(object, *static_cast<const btBoxShape*>(shape), pose, -1, from, to, cb);
        } else if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* part = compound->getChildShape(i);
                // Child to object, then object to world; the reverse order would turn the child's
                // offset the wrong way.
                const btTransform partPose = pose * compound->getChildTransform(i);
                if (part->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    ReportBox(object, *static_cast<const btBoxShape*>(part), partPose, i, from, to,
                              cb);
                } else {
                    ChildHits hits(cb, i);
                    btCollisionWorld::rayTestSingle(fromPose, toPose, object, part, partPose, hits);
                }
            }
        } else {
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, pose, cb);
        }
    }
};

}  // namespace

// Candidates come from the bounds stored in the broadphase, so an object moved with
// setWorldTransform is found at its new place only once its AABB has been updated.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, RayResult& cb) {
    RayWalk walk(from, to, cb);
    world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace td
