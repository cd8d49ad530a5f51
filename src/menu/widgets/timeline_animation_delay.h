#pragma once
// TimelineAnimationDelay: PlayAnim waits `animationDelayTime` seconds of game
// time, then fires the animator trigger "anim" on its own object: the
// message "SetTrigger" with "anim", taken by whatever animates the object
// (nothing need take it). Nothing in the game starts PlayAnim yet.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace td {

class TimelineAnimationDelay : public Component {
  public:
    static constexpr const char* kTrigger = "anim";

    float animationDelayTime = 0.0f;

    Routine PlayAnim();
    void StartPlayAnim() { StartCoroutine(PlayAnim()); }
};

}  // namespace td
