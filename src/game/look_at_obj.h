#pragma once
// LookAtObj: turns its object to face `target` every frame (the player car's
// edge arrows point at the edge they sensed). Empty target: left as it is.

#include "platform/engine/component.h"

namespace td {

class LookAtObj : public Component {
  public:
    Ref<Transform> target;

    void Update() override;
};

}  // namespace td
