/*
 * Plays a menu transition on a full-screen image. SetTrigger shows the shade transparent, chains a
 * fade in and a fade out, and schedules HideShade by name for the moment both are over.
 */
#include "menu/transition_animator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace td {

void TransitionAnimator::SetTrigger(std::string trigger) {
    lastTrigger = std::move(trigger);
    // Other triggers are still recorded in `lastTrigger`, but are not counted.
    if (lastTrigger != kTransition) return;
    ++transitionCount;
    Image* image = shade.get();
    if (!image) return;
    image->color.a = 0.0f;
    GameObject& object = image->gameObject();
    object.SetActive(true);
    // The callback runs half a second later, when the object may be gone, so it checks a Ref.
    Ref<GameObject> fading(object);
    Tweens::Alpha(object, 1.0f, kFadeSeconds).SetOnComplete([fading] {
        if (GameObject* o = fading.get()) Tweens::Alpha(*o, 0.0f, kFadeSeconds);
    });
    // Drops the hide of an earlier transition: after triggers at 0 s and 0.6 s, the shade must
    // stay up until 1.6 s, not vanish at 1.0 s.
    CancelInvoke("HideShade");
    Invoke("HideShade", 2 * kFadeSeconds);
}

void TransitionAnimator::HideShade() {
    if (Image* image = shade.get()) image->gameObject().SetActive(false);
}

TD_REGISTER_COMPONENT(TransitionAnimator) {
    type.Field("shade", &TransitionAnimator::shade);
    type.Field("transitionCount", &TransitionAnimator::transitionCount);
    type.Field("lastTrigger", &TransitionAnimator::lastTrigger);
    type.Method("SetTrigger", &TransitionAnimator::SetTrigger);
    type.Method("HideShade", &TransitionAnimator::HideShade);
}

}  // namespace td
