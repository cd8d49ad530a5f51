#pragma once
// The standard handling runs: one car, each run on a fresh HandlingRig,
// driven only through the car's inputs by a test driver of a few closed
// loops (speed, path, drift angle). docs/handling.md is their table and the
// handling tests check their figures.

#include "platform/vehicle/car_description.h"

namespace td::handling {

inline constexpr float kCircleRadius = 30.0f;  // metres, the drift circle
inline constexpr float kHoldSeconds = 5.0f;    // an angle counts when held this long
inline constexpr float kHoldTolerance = 5.0f;  // degrees either side of the target
inline constexpr float kGripSlip = 0.25f;      // rear slip under this: the drift is over

// Seconds from rest to 100 km/h at full throttle; -1 when not within 40 s.
float ZeroTo100(const CarDescription& car);
// Highest speed on full throttle, km/h.
float TopSpeed(const CarDescription& car);
// Steady cornering on the 30 m circle without sliding: most lateral g.
float SkidpadG(const CarDescription& car);

// A drift on the 30 m circle, the driver aiming for `degrees` of drift
// angle with throttle and steering for kHoldSeconds.
struct CircleDrift {
    bool held = false;          // within kHoldTolerance and on the circle throughout
    float meanDegrees = 0.0f;   // of the drift angle over the hold
    float worstDegrees = 0.0f;  // largest miss of the target over the hold
    float meanKmh = 0.0f;
    float meanRadius = 0.0f;  // distance from the circle's centre, metres
};
CircleDrift HoldDrift(const CarDescription& car, float degrees);
// Smallest and largest target angle (5 degree steps) held; 0 when none.
struct AngleRange {
    float smallest = 0.0f;
    float largest = 0.0f;
};
AngleRange DriftAngleRange(const CarDescription& car);

// From a 30 degree drift on the circle, seconds until the rear grips again
// (rear slip under kGripSlip): counter-steer with the gas eased, or lifting
// off alone (steering left where it was). -1 when not within 4 s.
float ExitByCounterSteer(const CarDescription& car);
float ExitByLiftOff(const CarDescription& car);
// From a 30 degree drift, full gas and the wheel full into the turn:
// seconds until the car points more than 90 degrees off its travel; -1 when
// it does not spin within 4 s.
float SpinSeconds(const CarDescription& car);
// From a right-hand drift, a flick into a left-hand one: seconds until the
// car drifts the other way past 15 degrees; -1 when not within 4 s.
float TransitionSeconds(const CarDescription& car);
// Handbrake and full lock at 30 km/h: the largest rear slip, degrees.
float HandbrakeSlipAt30(const CarDescription& car);

// Weight transfer: at 80 km/h, half lock into a turn for a second,
// coasting or with the brake at 60%: the largest rear slip, degrees.
struct CornerEntry {
    float coastingDegrees = 0.0f;
    float brakingDegrees = 0.0f;
};
CornerEntry BrakeIntoCorner(const CarDescription& car);

// Into a wall at 20 degrees at 80 km/h with the gas held: the share of the
// speed left 0.5 s after the first touch (lowest over that time).
struct WallGlance {
    float kept = 0.0f;      // 0..1
    float alongKmh = 0.0f;  // speed along the wall 1 s after the touch
};
WallGlance GlanceWall(const CarDescription& car);
// Nose first into a wall at 45 degrees with the gas held and the steering
// centred: the speed 2 s after the touch, km/h (0 when pinned).
float WallScrapeKmh(const CarDescription& car);
// Straight into a wall at 100 km/h, the gas let go at the hit.
struct HeadOn {
    float bounceKmh = 0.0f;  // fastest speed backwards within 1 s
    float damage = 0.0f;
};
HeadOn HitHeadOn(const CarDescription& car);

}  // namespace td::handling
