#pragma once
// WheelRotate: a traffic car's wheel, spun forward every physics step unless
// its car holds it (`Stop`, set and cleared by the traffic CarController).

#include "platform/engine/component.h"

namespace td {

class WheelRotate : public Component {
  public:
    static constexpr float kDegreesPerStep = 10.0f;

    bool Stop = false;

    void FixedUpdate() override;
};

}  // namespace td
