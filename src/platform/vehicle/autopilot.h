#pragma once
// Autopilot: drives its car along a route with the player's own inputs only
// (gas, brake, steering, handbrake): no teleporting, no extra forces. It
// brakes for corners it cannot take and drifts through the sharp ones it
// reaches fast enough: a handbrake flick with the wheel turned in, then gas
// and steering hold the slide round the corner until the road straightens.
// It stops at the end of an open route (or after `laps` laps of a looping
// one) and reports `arrived`. Stuck against something, it backs off and
// tries again. A game may steer it further each step: a line beside the
// route (`lineOffset`, for passing or for keeping near an edge) and a speed
// it must not pass (`speedCapKmh`, for what drives ahead).

#include <cmath>

#include "platform/engine/component.h"

namespace td {

class KVD_CarController;
class WaypointPath;

class Autopilot : public Component {
  public:
    Ref<WaypointPath> route;
    bool driving = false;
    bool arrived = false;
    int laps = 1;                 // for a looping route
    float cruiseKmh = 80.0f;      // on straights
    float cornerGrip = 7.0f;      // m/s^2 of cornering it plans with
    bool drift = true;            // drift through sharp corners
    float driftEntryKmh = 48.0f;  // speed it carries into a corner it drifts
    float driftMinTurn = 1.0f;    // radians a corner turns within 20 m to be drifted
    float lineOffset = 0.0f;      // metres right of the route it drives on (- left)
    float speedCapKmh = 0.0f;     // > 0: never faster than this
    float progress = 0.0f;        // metres along the route, never decreasing
    float goal = 0.0f;            // progress at which the drive ends, set by TurnOn

    void TurnOn();
    void TurnOff();
    void SetDriving(bool on) { on ? TurnOn() : TurnOff(); }

    void FixedUpdate() override;

    // The speed, m/s, the route allows from `from` on: its cruise, slower
    // before corners (at drifting speed into one it will drift).
    float CornerSpeed(float from) const;
    // Metres ahead on the route it steers for at a speed (m/s): further when faster.
    static float LookAhead(float speed) { return 5.0f + std::abs(speed) * 0.45f; }

  private:
    struct Controls {
        float gas = 0.0f, brake = 0.0f, steer = 0.0f;
        bool handbrake = false;
    };
    enum class DriftPhase { None, Flick, Hold, Exit };

    // Heading change of the route from one distance to another, radians,
    // + turning right.
    float RouteTurn(float from, float to) const;
    bool DriftableCorner(float from) const;
    Controls Grip(float speed, float targetSpeed) const;
    // The route's point `ahead` metres on, moved onto the line beside it.
    Vec3 Aim(float ahead) const;
    // Backing off after being stuck: true while it overrides the controls.
    bool Unstick(float speed, float targetSpeed, float dt, Controls& out);
    // Picks the drift phase for this step and, inside a drift, overrides the
    // grip controls; true while it does.
    bool Drift(float speed, float dt, Controls& out);

    DriftPhase phase_ = DriftPhase::None;
    float phaseSeconds_ = 0.0f;  // in this phase; between drifts, since the last one
    float turnSign_ = 0.0f;      // +1 a right-hand corner, -1 a left-hand one
    bool stopping_ = false;
    float stuckSeconds_ = 0.0f;    // at a crawl with the gas on
    float reverseSeconds_ = 0.0f;  // left of backing off
};

}  // namespace td
