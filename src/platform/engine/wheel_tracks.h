#pragma once
// WheelTracks: where a vehicle's wheels are and how they slide, as plain data
// for the renderer (wheel meshes, skid marks, tyre smoke). The vehicle fills
// it every physics step; the renderer reads it and knows no vehicle type.

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"
#include "platform/engine/math.h"

namespace td {

struct WheelTrack {
    bool grounded = false;
    Vec3 contactPoint{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // Slip angle in radians: 0 rolling, above 0.25 in a slide; 0 in the air.
    float sidewaysSlip = 0.0f;
    float radius = 0.3f;
    Vec3 worldPosition{0.0f};                    // wheel centre
    Quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};  // steer and spin included
};

class WheelTracks : public Component {
  public:
    // False until the vehicle simulates: the renderer then draws the body's
    // own wheels and leaves no marks.
    bool simulated = false;
    float tyreWidth = 0.22f;  // metres
    std::array<WheelTrack, 4> wheels{};
    // The vehicle's latest hit: counted up at each, so the renderer throws
    // sparks and the camera shakes once per hit.
    int impactCount = 0;
    Vec3 impactPoint{0.0f};
    float impactSpeed = 0.0f;   // speed change of the hit, m/s
    bool impactSparks = false;  // hard enough to throw sparks

    // The tracks active and enabled, for the renderer's effects.
    static LiveList<WheelTracks>::Walk All() { return LiveList<WheelTracks>::All(); }

    void OnEnable() override { live_.Join(this); }
    void OnDisable() override { live_.Leave(); }

  private:
    LiveList<WheelTracks>::Link live_;
};

}  // namespace td
