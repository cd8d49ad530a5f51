#pragma once
// Physics2D: point queries over BoxCollider2D rectangles.

#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace td {

class BoxCollider2D;

class Physics2D {
  public:
    // The active, enabled rectangle containing the point whose object is on
    // a layer of the mask; of several, the one enabled last (drawn on top).
    static BoxCollider2D* OverlapPoint(Vec2 point, LayerMask layerMask = kAllLayers);
};

}  // namespace td
