#pragma once
// Light: the scene's sun. Directional only; it shines along its object's
// forward (+Z).

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class Light : public Component {
  public:
    bool directional = true;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    // The first live light: the sun of the scene on screen.
    static Light* main() { return LiveList<Light>::FirstLive(); }

    // World direction the light travels in.
    Vec3 direction() const;

  private:
    LiveList<Light>::Link live_{this};
};

}  // namespace td
