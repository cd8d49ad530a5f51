#pragma once
// Buttons that open the game services' screens through the facade: each
// listens to the Button on its own object once it first runs.

#include "platform/engine/component.h"

namespace td {

class ShowLBHandler : public Component {
  public:
    void Start() override;
};

class ShowAchHandler : public Component {
  public:
    void Start() override;
};

}  // namespace td
