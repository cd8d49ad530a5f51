#pragma once
// BonusAlertManager: beside a bonus timer on the same object, it remembers
// that the bonus is ready (an int under `prefToSave`: 1 ready, 0 not) and
// plays the attention pulse while it is. The timer's messages drive it.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class ScaleObj;

class BonusAlertManager : public Component {
  public:
    Ref<ScaleObj> anim;  // the alert pulse; enabled while the bonus is ready
    std::string prefToSave;

    // The period has expired: ready, pulse on.
    void GainSomethingByTime();
    // A new period has started: not ready, pulse off and back at rest.
    void TimeResetUpdateYourStuff();
    bool IsGain();

  private:
    Vec3 restScale_{1.0f};
};

}  // namespace td
