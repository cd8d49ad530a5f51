#pragma once
// Light: the scene's sun. Directional only; it shines along its object's
// forward (+Z).

#include "platform/engine/component.h"

namespace td {

class Light : public Component {
  public:
    bool directional = true;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    // World direction the light travels in.
    Vec3 direction() const;
};

}  // namespace td
