#pragma once
// Pointer events: a finger or the mouse on the interface, in reference-canvas
// coordinates (origin bottom-left, y up).

#include "platform/engine/math.h"

namespace td {

struct PointerEvent {
    int pointerId = 0;  // the mouse is 0; touches keep their id from down to up
    Vec2 position{0.0f, 0.0f};
};

// Implemented by components that react to presses on their element (the
// on-screen driving controls, buttons). Every handler on the pressed object
// gets the press; the release goes to the same object even when the pointer
// has moved off it.
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

}  // namespace td
