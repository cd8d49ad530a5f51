#include "game/wheel_rotate.h"

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace td {

void WheelRotate::FixedUpdate() {
    if (Stop) return;
    // About the wheel's own right axis, through its own position: it rolls.
    transform().Rotate(Vec3(kDegreesPerStep, 0.0f, 0.0f));
}

TD_REGISTER_COMPONENT(WheelRotate) {
    type.Field("Stop", &WheelRotate::Stop);
}

}  // namespace td
