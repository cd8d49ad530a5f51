/*
 * Hands the frame's two time steps to Tweens::Update in the same order.
 */
#include "platform/tween/tween_system.h"

#include "platform/tween/tween.h"

namespace td {

void Tween::OnTweens(float dt, float unscaledDt) {
    Tweens::Update(dt, unscaledDt);
}

TD_REGISTER_SYSTEM(Tween);

}  // namespace td
