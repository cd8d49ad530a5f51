#pragma once
// Triangle mesh shape in the object's local space. On static geometry it is
// the exact mesh; on a moving body (or with `convex`) it is the mesh's convex
// hull, since Bullet cannot collide two concave meshes.

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace td {

class MeshCollider : public Collider {
  public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
    bool convex = false;

    // Call after changing vertices or indices of a collider already in use.
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices);

    btCollisionShape* CreateShape(Vec3 scale, bool dynamic) const override;
};

}  // namespace td
