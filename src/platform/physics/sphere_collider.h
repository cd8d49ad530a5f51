#pragma once
// Sphere shape; the radius scales with the largest axis of the object.

#include "platform/physics/collider.h"

namespace td {

class SphereCollider : public Collider {
  public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    btCollisionShape* CreateShape(Vec3 scale, bool dynamic) const override;
    Vec3 ShapeCenter() const override { return center; }
};

}  // namespace td
