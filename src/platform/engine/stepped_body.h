#pragma once
// SteppedBody: a component whose object the fixed steps move (a physics
// body). The renderer draws such objects between their poses of the last two
// steps and finds them here, without knowing who moves them.

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class SteppedBody : public Component {
  public:
    // Every instance alive; callers filter by isActiveAndEnabled().
    static LiveList<SteppedBody>::Walk All() { return LiveList<SteppedBody>::All(); }

  private:
    LiveList<SteppedBody>::Link live_{this};
};

}  // namespace td
