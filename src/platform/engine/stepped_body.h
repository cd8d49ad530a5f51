#pragma once
// SteppedBody: a component whose object the fixed steps move (a physics
// body). The renderer draws such objects between their poses of the last two
// steps and finds them here, without knowing who moves them.

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class SteppedBody : public Component {
  public:
    // The bodies in play (active and enabled), for the render interpolation.
    static LiveList<SteppedBody>::Walk All() { return LiveList<SteppedBody>::All(); }

  protected:
    // A body enters play in its OnEnable and leaves it in its OnDisable.
    void JoinSteps() { live_.Join(this); }
    void LeaveSteps() { live_.Leave(); }

  private:
    LiveList<SteppedBody>::Link live_;
};

}  // namespace td
