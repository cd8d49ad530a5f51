#pragma once
// CarDescription: everything that makes one car feel different from another,
// as plain data. A description is checked once, when a car is built from it;
// a bad one is refused with a message naming the car and the field, so a typo
// in the car list never reaches the physics world.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace td {

struct CarDescription {
    std::string name = "Car";
    int number = 1;  // 1..20 in the garage

    // Chassis.
    float massKg = 1200.0f;
    Vec3 bodySize{1.8f, 1.3f, 4.2f};   // width, height, length in metres
    float centreOfMassHeight = 0.25f;  // above the wheel centres, metres
    float weightFront = 0.52f;         // share of the weight on the front axle

    // Engine and gearbox. Rear-wheel drive: the drifter's layout.
    float powerKw = 110.0f;
    float idleRpm = 900.0f;
    float maxRpm = 7000.0f;
    float peakTorqueRpm = 4500.0f;
    std::vector<float> gearRatios{3.4f, 2.2f, 1.5f, 1.15f, 0.92f};
    float reverseRatio = 3.2f;
    float shiftTime = 0.22f;     // seconds without drive while changing gear
    float topSpeedKmh = 190.0f;  // limiter; the final drive is derived from it

    // Tyres.
    float wheelRadius = 0.32f;
    float grip = 1.05f;       // peak friction coefficient
    float rearGrip = 0.95f;   // rear share of the grip; below 1 is drift-happy
    float slideGrip = 0.78f;  // friction left in a full slide, share of peak

    // Steering: the lock at a standstill and at speed.
    float steerAngleLow = 38.0f;  // degrees
    float steerAngleHigh = 9.0f;  // degrees at steerFadeKmh and above
    float steerFadeKmh = 140.0f;
    float counterSteer = 0.9f;  // help into the slide, per radian of drift angle
    // Drift angle a held drift reaches on full throttle, degrees; steering
    // into the turn on top of it swings the car past 90 and spins it.
    float maxDriftAngle = 52.0f;

    // Suspension.
    float suspensionTravel = 0.18f;  // metres
    float suspensionHz = 1.9f;       // natural frequency of one corner
    float dampingRatio = 0.45f;
    float antiRoll = 0.35f;  // share of the corner spring rate

    // Brakes and aero.
    float brakeTorque = 2600.0f;      // N m per wheel
    float handbrakeTorque = 4000.0f;  // N m per rear wheel
    float downforce = 1.2f;           // N per (m/s)^2
    bool abs = true;
    bool esp = true;

    // Tanks and heat, for the warning lamps.
    float fuelCapacity = 60.0f;  // litres

    // Look.
    Color bodyColor{0.8f, 0.1f, 0.1f, 1.0f};
};

// Null when the description is usable; otherwise one message that names the car
// and the first field found wrong ("car 3 'Rocket': massKg must be ...").
std::optional<std::string> ValidateCarDescription(const CarDescription& car);

// Height of the centre of mass, a car object's origin, over the ground line
// with the car at rest on its wheels.
inline float GroundClearance(const CarDescription& car) {
    return car.centreOfMassHeight + car.wheelRadius;
}

// The chassis collision box in the car object's frame: the body's width and
// length, 0.25 m lower, its bottom 0.18 m over the ground line, so that the
// wheels carry the car and the box only meets what the car hits.
struct ChassisBox {
    Vec3 size;
    Vec3 center;
};
inline ChassisBox ChassisBoxOf(const CarDescription& car) {
    const Vec3 size(car.bodySize.x, car.bodySize.y - 0.25f, car.bodySize.z);
    return {size, Vec3(0.0f, -GroundClearance(car) + 0.18f + size.y * 0.5f, 0.0f)};
}

}  // namespace td
