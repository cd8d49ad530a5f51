#pragma once
// PrefSetUpManager: on the very first launch ("FirstTimes" 0 or less) writes
// every timer stamp of the game, so that no count-down timer ever meets a
// missing one. Later launches it leaves alone.

#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"

namespace td {

class PrefSetUpManager : public Component {
  public:
    DateTime nextTime;  // the moment of the first launch

    void Awake() override;
    std::string nextTimeText() const { return nextTime.ToString(); }
};

}  // namespace td
