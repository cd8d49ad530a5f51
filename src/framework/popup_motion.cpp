/*
 * Starts the shared popup entrances as tweens that run from a given value back to the resting one.
 */
#include "framework/popup_motion.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace td::popup_motion {

void PanelSlideIn(GameObject& panel) {
    Vec3& at = panel.transform().localPosition;
    at = Vec3(0.0f);
    // The position is already zeroed, so the slide runs from (0, 1000, 0) to the origin.
    Tweens::MoveLocalFrom(panel, Vec3(at.x, kPanelFromY, at.z), kPanelSeconds)
        .SetEase(Ease::Spring)
        .SetIgnoreTimeScale();
}

void ButtonPopIn(GameObject& button, float delay, float seconds) {
    const Vec3 scale = button.transform().localScale;
    Tweens::ScaleFrom(button, Vec3(0.0f, 0.0f, scale.z), seconds)
        .SetDelay(delay)
        .SetEase(Ease::Spring)
        .SetIgnoreTimeScale();
}

void ButtonPopInAfresh(GameObject& button, float delay, float seconds) {
    // Without the cancel and reset, a half-grown scale would become the new target.
    Tweens::CancelAll(button);
    button.transform().localScale = Vec3(1.0f);
    ButtonPopIn(button, delay, seconds);
}

}  // namespace td::popup_motion
