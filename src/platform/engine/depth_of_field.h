#pragma once
// DepthOfField: the depth-of-field image effect of the camera on the same
// object, as data. Things at `focalLength` from the camera are sharp; the
// blur grows with the distance from that plane, beyond `focalSize`, by
// `aperture`. Enabling and disabling the component switches the effect.
// Scenery components (the game's AutoDOF, lerpDOF) move the focal length.

#include "platform/engine/component.h"

namespace td {

class DepthOfField : public Component {
  public:
    float focalLength = 10.0f;  // metres from the camera to the sharp plane
    float focalSize = 0.05f;    // depth around the plane that stays sharp, metres
    float aperture = 0.5f;      // 0 keeps everything sharp, 1 blurs most
};

}  // namespace td
