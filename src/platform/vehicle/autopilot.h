#pragma once
// Autopilot: drives its car along a route with the player's own inputs only
// (gas, brake, steering, handbrake): no teleporting, no extra forces. It
// brakes for corners it cannot take, flicks the handbrake into sharp ones
// when fast enough to drift, stops at the end of an open route (or after
// `laps` laps of a looping one) and reports `arrived`.

#include "platform/engine/component.h"

namespace td {

class KVD_CarControllerV3;
class WaypointPath;

class Autopilot : public Component {
  public:
    WaypointPath* route = nullptr;
    bool driving = false;
    bool arrived = false;
    int laps = 1;             // for a looping route
    float cruiseKmh = 80.0f;  // on straights
    float cornerGrip = 7.0f;  // m/s^2 of cornering it plans with
    bool drift = true;        // use the handbrake into sharp corners
    float progress = 0.0f;    // metres along the route, never decreasing
    float goal = 0.0f;        // progress at which the drive ends, set by TurnOn

    void TurnOn();
    void TurnOff();
    void SetDriving(bool on) { on ? TurnOn() : TurnOff(); }

    void FixedUpdate() override;

  private:
    float CornerSpeed(float from) const;  // m/s the route allows ahead
    float handbrakeSeconds_ = 0.0f;
    float driftCooldown_ = 0.0f;
    bool stopping_ = false;
};

}  // namespace td
