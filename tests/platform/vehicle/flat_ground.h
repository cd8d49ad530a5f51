#pragma once
// A flat, endless road at y = 0 for driving the simulation without a physics world.

#include <algorithm>
#include <cmath>

#include "platform/vehicle/car_simulation.h"

namespace td::test {

struct FlatGround : GroundProbe {
    std::optional<GroundHit> Cast(Vec3 origin, Vec3 direction, float length) const override {
        if (direction.y >= -1e-4f) return std::nullopt;
        const float t = -origin.y / direction.y;
        if (t < 0.0f || t > length) return std::nullopt;
        return GroundHit{origin + direction * t, Vec3(0.0f, 1.0f, 0.0f), t};
    }
};

// Drives one car on FlatGround, feeding the rear right slip back as the
// counter-steer request the way the controller does.
struct TestDrive {
    explicit TestDrive(const CarDescription& car) : sim(car) {
        chassis.position = Vec3(0.0f, sim.groundClearance(), 0.0f);
    }
    void Step(const CarInputs& in) {
        sim.Step(chassis, in, ground, 0.02f, driftAngle);
        driftAngle = std::abs(sim.speedKmh()) > 10.0f ? RearRightSlip() * 0.75f : 0.0f;
        time += 0.02f;
    }
    float RearRightSlip() const {
        const WheelState& w = sim.wheel(WheelPosition::RearRight);
        return w.grounded ? w.sidewaysSlip : 0.0f;
    }
    // Lets go of everything; seconds until the rear right wheel grips again
    // (slip back under 0.25), or -1 when it still slides after 4 s.
    float SecondsToRecover() {
        const float release = time;
        while (time - release < 4.0f) {
            Step(CarInputs{});
            if (std::abs(RearRightSlip()) <= 0.25f) return time - release;
        }
        return -1.0f;
    }
    // Full throttle in a straight line until the speed is reached.
    void AccelerateTo(float kmh) {
        CarInputs in;
        in.throttle = 1.0f;
        for (int i = 0; i < 50 * 60 && sim.speedKmh() < kmh; ++i) Step(in);
    }

    CarSimulation sim;
    ChassisState chassis;
    FlatGround ground;
    float driftAngle = 0.0f;
    float time = 0.0f;
};

// Handbrake and full lock at 60 km/h, then gas with the steering centred
// (the counter-steer help turns the wheels into the slide), then let go.
struct HandbrakeTurn {
    float slideSeconds = 0.0f;     // rear right slip above 0.25 while held
    float recoverSeconds = -1.0f;  // from letting go until back under 0.25
};

inline HandbrakeTurn RunHandbrakeTurn(const CarDescription& car, float holdSeconds) {
    TestDrive drive(car);
    drive.AccelerateTo(60.0f);
    HandbrakeTurn out;
    const float start = drive.time;
    while (drive.time - start < 0.7f + holdSeconds) {
        CarInputs in;
        if (drive.time - start < 0.7f) {
            in.handbrake = true;
            in.steer = -1.0f;
        } else {
            in.throttle = 1.0f;
        }
        drive.Step(in);
        if (std::abs(drive.RearRightSlip()) > 0.25f) out.slideSeconds += 0.02f;
    }
    out.recoverSeconds = drive.SecondsToRecover();
    return out;
}

// The drift a player holds: kick the tail out with the handbrake at 60 km/h,
// then full gas with the steering held the other way (or centred, or into
// the turn). Held, it must sweep on at speed in a driving gear, not wind
// down into a first-gear donut, and straighten once the gas is let go.
struct HeldDrift {
    float slideSeconds = 0.0f;
    float slowestKmh = 1e9f;
    int lowestGear = 99;
    float widestDegrees = 0.0f;  // of the heading to the travel; past 90 it spun
    float recoverSeconds = -1.0f;
};

// Angle of the heading to the direction of travel on the ground, degrees.
inline float TravelAngleDegrees(const ChassisState& s) {
    const Vec3 f = s.rotation * Vec3(0.0f, 0.0f, 1.0f);
    if (s.velocity.x * s.velocity.x + s.velocity.z * s.velocity.z < 1.0f) return 0.0f;
    const float a = std::atan2(f.x, f.z) - std::atan2(s.velocity.x, s.velocity.z);
    return std::abs(std::remainder(a, 2.0f * kPi)) * kRad2Deg;
}

inline HeldDrift RunHeldDrift(const CarDescription& car, float steerAgainstKick) {
    TestDrive drive(car);
    drive.AccelerateTo(60.0f);
    HeldDrift out;
    const float start = drive.time;
    while (drive.time - start < 4.0f) {
        CarInputs in;
        const float t = drive.time - start;
        if (t < 0.5f) {
            in.handbrake = true;
            in.steer = -1.0f;
        } else {
            in.throttle = 1.0f;
            in.steer = steerAgainstKick;
        }
        drive.Step(in);
        if (t < 1.0f) continue;  // the kick itself
        if (std::abs(drive.RearRightSlip()) > 0.25f) out.slideSeconds += 0.02f;
        out.slowestKmh = std::min(out.slowestKmh, glm::length(drive.chassis.velocity) * 3.6f);
        out.lowestGear = std::min(out.lowestGear, drive.sim.gearbox().gear());
        out.widestDegrees = std::max(out.widestDegrees, TravelAngleDegrees(drive.chassis));
    }
    out.recoverSeconds = drive.SecondsToRecover();
    return out;
}

}  // namespace td::test
