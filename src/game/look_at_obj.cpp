/*
 * Turns the object toward its target's current position every frame, so it follows a moving
 * target.
 */
#include "game/look_at_obj.h"

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace td {

void LookAtObj::Update() {
    if (Transform* t = target.get()) transform().LookAt(t->position());
}

TD_REGISTER_COMPONENT(LookAtObj) {
    type.Field("target", &LookAtObj::target);
}

}  // namespace td
