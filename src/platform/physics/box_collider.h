#pragma once
// Box shape, `size` along the object's local axes around `center`.

#include "platform/physics/collider.h"

namespace td {

class BoxCollider : public Collider {
  public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    btCollisionShape* CreateShape(Vec3 scale, bool dynamic) const override;
    Vec3 ShapeCenter() const override { return center; }
};

}  // namespace td
