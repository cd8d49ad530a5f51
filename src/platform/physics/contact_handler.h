#pragma once
// Implemented by components that hear of their object's contacts: a trigger
// entered or left, a collision begun. The physics world delivers after the
// step that caused them, to every component of the collider's object (and of
// its body's object) that implements this; the engine core knows nothing of
// it, as it knows nothing of pointer events.

#include "platform/physics/physics_types.h"

namespace td {

class Collider;

class IContactHandler {
  public:
    virtual ~IContactHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace td
