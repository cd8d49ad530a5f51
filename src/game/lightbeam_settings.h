#pragma once
// LightbeamSettings: the shape of a light-beam cone of the scenery (the
// lights of the apron and the tower), read by whatever builds the beam's mesh.

#include <cstdint>

#include "platform/engine/component.h"

namespace td {

class LightbeamSettings : public Component {
  public:
    float RadiusTop = 1.0f;
    float RadiusBottom = 5.0f;
    float Length = 10.0f;
    int32_t Subdivisions = 25;       // around the beam
    int32_t SubdivisionsHeight = 6;  // along it
};

}  // namespace td
