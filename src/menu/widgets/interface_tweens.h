#pragma once
// What every interface preset shares: its tweens run in real time, so a page
// shown while the game is paused (time scale 0) still makes its entrance.

#include "platform/tween/tween.h"

namespace td {

inline TweenHandle InterfaceTween(TweenHandle tween, float delay, Ease ease) {
    tween.SetDelay(delay).SetIgnoreTimeScale();
    if (ease != Ease::Default) tween.SetEase(ease);
    return tween;
}

}  // namespace td
