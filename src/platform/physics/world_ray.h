#pragma once
// The world's ray test. Bullet's ray-versus-convex test is iterative and
// approximate: on a large box it lands millimetres off the face or misses it
// altogether, and it is most of a ray's cost. Level geometry is almost all
// boxes, so boxes (alone or as compound children) get an exact slab test;
// every other shape goes through Bullet's own test.

#include <btBulletDynamicsCommon.h>

namespace td {

// Where the segment from→to enters a box of half extents `half` posed at
// `pose`: the fraction along the segment, in (0, 1], and the world normal of
// the entry face. False when it misses or starts inside (or on) the box.
bool RayEntersBox(const btTransform& pose, const btVector3& half, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);

// Walks the broadphase along from→to and reports each hit to `cb` as
// btCollisionWorld::rayTest does: normals in world space, a compound child's
// index in m_localShapeInfo->m_triangleIndex, objects skipped that
// cb.needsCollision refuses, the walk over once the nearest hit is at 0.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb);

}  // namespace td
