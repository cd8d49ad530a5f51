#pragma once
// Graphic: what the renderer draws for an interface element, and what a
// pointer can hit. Text and Image derive from it.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace td {

class RectTransform;

class Graphic : public Component {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether a pointer stops here. Pointers pass through graphics that are
    // disabled, on inactive objects, or have this off.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace td
