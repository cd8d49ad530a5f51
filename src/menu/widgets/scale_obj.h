#pragma once
// ScaleObj: a looping pulse, played each time the object is enabled: the
// scale swings from (_xx, _yy) to the object's own scale and, ping-pong by
// default, back again, forever. z is left alone.

#include "platform/engine/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace td {

class ScaleObj : public Component {
  public:
    float _xx = 0.9f;
    float _yy = 0.9f;
    float _time = 1.0f;
    float _delay = 0.0f;
    Ease _easetype = Ease::Linear;
    LoopType _looptype = LoopType::PingPong;

    void OnEnable() override;
};

}  // namespace td
