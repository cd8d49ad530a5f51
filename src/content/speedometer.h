#pragma once
// Speedometer: writes the active car's road speed into the Text on its
// object, in the unit the settings choose.

#include "platform/engine/component.h"

namespace td {

class Speedometer : public Component {
  public:
    void Update() override;
};

}  // namespace td
