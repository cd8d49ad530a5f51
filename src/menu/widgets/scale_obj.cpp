/*
 * Starts a scale tween on its own object each time it is enabled, from the configured x and y to
 * the scale the object has at that moment, in real time so that a paused game does not stop it.
 */
#include "menu/widgets/scale_obj.h"

#include "menu/widgets/interface_tweens.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace td {

void ScaleObj::OnEnable() {
    GameObject& self = gameObject();
    const Vec3 s = self.transform().localScale;
    TweenHandle pulse =
        InterfaceTween(Tweens::ScaleFrom(self, {_xx, _yy, s.z}, _time), _delay, _easetype);
    // With LoopType::None the tween plays once and ends at the object's own scale.
    if (_looptype != LoopType::None) pulse.SetLoop(_looptype);
}

TD_REGISTER_COMPONENT(ScaleObj) {
    type.Field("_xx", &ScaleObj::_xx);
    type.Field("_yy", &ScaleObj::_yy);
    type.Field("_time", &ScaleObj::_time);
    type.Field("_delay", &ScaleObj::_delay);
    type.Field("_easetype", &ScaleObj::_easetype);
    type.Field("_looptype", &ScaleObj::_looptype);
}

}  // namespace td
