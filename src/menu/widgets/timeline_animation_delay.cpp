/*
 * Sends a trigger message after a delay; the registered name PlayAnim leads to StartPlayAnim,
 * which starts the coroutine, since calling PlayAnim directly only yields the Routine.
 */
#include "menu/widgets/timeline_animation_delay.h"

#include <string>

#include "platform/engine/reflection.h"

namespace td {

Routine TimelineAnimationDelay::PlayAnim() {
    co_await WaitForSeconds(animationDelayTime);
    SendMessage("SetTrigger", Value(std::string(kTrigger)));
}

TD_REGISTER_COMPONENT(TimelineAnimationDelay) {
    type.Field("animationDelayTime", &TimelineAnimationDelay::animationDelayTime);
    type.Method("PlayAnim", &TimelineAnimationDelay::StartPlayAnim);
}

}  // namespace td
