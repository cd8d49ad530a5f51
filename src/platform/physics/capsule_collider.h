#pragma once
// Capsule shape: `height` is the full length, caps included, along the local
// axis `direction` (0 = X, 1 = Y, 2 = Z).

#include "platform/physics/collider.h"

namespace td {

class CapsuleCollider : public Collider {
  public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    btCollisionShape* CreateShape(Vec3 scale, bool dynamic) const override;
    Vec3 ShapeCenter() const override { return center; }
};

}  // namespace td
