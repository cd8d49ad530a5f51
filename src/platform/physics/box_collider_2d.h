#pragma once
// BoxCollider2D: an axis-aligned rectangle in the x–y plane of its object,
// for sprite buttons picked with Physics2D::OverlapPoint. It takes no part
// in the 3D simulation.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace td {

class BoxCollider2D : public Component {
  public:
    ~BoxCollider2D() override;

    Vec2 offset{0.0f};
    Vec2 size{1.0f};
    bool isTrigger = false;

    // World rectangle: position + offset and size scaled by the lossy scale;
    // the object's rotation is ignored.
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    int slot = -1;  // index in the live list; world bookkeeping
};

}  // namespace td
