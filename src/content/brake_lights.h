#pragma once
// BrakeLights: lights a car body's brake lamps while its driver brakes. It
// sits on the body's object and sets the MeshRenderer's emissive from the
// brake input of the car it belongs to: the tail lamps' glow at rest, full
// glow with the brake on.

#include "platform/engine/component.h"

namespace td {

class BrakeLights : public Component {
  public:
    float tailGlow = 0.15f;   // lamps lit as tail lights
    float brakeGlow = 1.0f;   // with the brake on
    float threshold = 0.05f;  // brake input that counts as braking

    void LateUpdate() override;
};

}  // namespace td
