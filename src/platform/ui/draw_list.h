#pragma once
// The order interface elements are drawn in, shared by the renderer and the
// pointer hit test so that what is on top is what gets pressed: canvases in
// their sorting order, then each canvas tree depth first, a parent before its
// children and siblings in child order. Only active objects and enabled
// graphics take part.

#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace td {

class GameObject;

// Graphics to draw, bottom first. Reuses `out`'s storage.
void CollectDrawList(std::vector<Graphic*>& out);

// The topmost object whose pointer-catching element contains `canvasPoint`:
// an enabled graphic with raycastTarget on, or a button with no graphic of
// its own. Null when the point hits nothing.
GameObject* RaycastInterface(Vec2 canvasPoint);

}  // namespace td
