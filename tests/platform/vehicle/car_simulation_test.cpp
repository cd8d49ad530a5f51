/*
 * Drives the car simulation on flat ground in fixed steps of 0.02 seconds and checks how it
 * behaves: top speed, rest, drifts, braking, reversing and bad inputs. Most tests set up a
 * TestDrive, feed it CarInputs step by step and read the chassis and the simulation afterwards;
 * the drift tests leave the whole manoeuvre to a helper and judge its measurements. The limits are
 * bands rather than exact values, except in the replay test, which compares every bit.
 */
#include "platform/vehicle/car_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/vehicle/flat_ground.h"

namespace td {
namespace {

using test::HandbrakeTurn;
using test::RunHandbrakeTurn;
using test::TestDrive;

TEST(CarSimulation, StraightLineRollsWithoutSlipUpToTheTopSpeedBand) {
    CarDescription car;
    TestDrive drive(car);
    CarInputs gas;
    gas.throttle = 1.0f;
    float worstRearSlip = 0.0f;
    // 3500 steps, or 70 seconds, to get up to top speed.
    for (int i = 0; i < 50 * 70; ++i) {
        drive.Step(gas);
        worstRearSlip = std::max(worstRearSlip, std::abs(drive.RearRightSlip()));
    }
    EXPECT_LT(worstRearSlip, 0.05f);
    EXPECT_GT(drive.sim.speedKmh(), 0.93f * car.topSpeedKmh);
    EXPECT_LE(drive.sim.speedKmh(), 1.01f * car.topSpeedKmh);
    EXPECT_NEAR(drive.chassis.position.x, 0.0f, 0.05f);  // no pull to one side
    // Gears count from zero, so this means fourth or higher.
    EXPECT_GT(drive.sim.gearbox().gear(), 2);
}

TEST(CarSimulation, StandsStillOnItsSpringsAtRest) {
    TestDrive drive(CarDescription{});
    for (int i = 0; i < 100; ++i) drive.Step(CarInputs{});
    EXPECT_LT(glm::length(drive.chassis.velocity), 0.01f);
    for (const WheelState& w : drive.sim.wheels()) {
        EXPECT_TRUE(w.grounded);
        // Between zero and full travel the springs carry the car without hitting the end of their
        // range.
        EXPECT_GT(w.compression, 0.0f);
        EXPECT_LT(w.compression, CarDescription{}.suspensionTravel);
    }
    EXPECT_TRUE(drive.sim.neutral());
}

TEST(CarSimulation, HandbrakeTurnSlidesTheRearAndRecoversOnRelease) {
    const HandbrakeTurn turn = RunHandbrakeTurn(CarDescription{}, 1.5f);
    EXPECT_GE(turn.slideSeconds, 1.0f);
    // A negative time would slip under the upper limit alone, so both ends are checked.
    EXPECT_GE(turn.recoverSeconds, 0.0f);
    EXPECT_LE(turn.recoverSeconds, 2.0f);
}

TEST(CarSimulation, GasHoldsASweepingDriftAtSpeed) {
    struct Case {
        const char* how;
        float steer;
    } cases[] = {{"half counter-steer", 0.5f}, {"steering centred", 0.0f}};
    for (const Case& c : cases) {
        const test::HeldDrift d = test::RunHeldDrift(CarDescription{}, c.steer);
        EXPECT_GE(d.slideSeconds, 2.5f) << c.how;
        EXPECT_GT(d.slowestKmh, 45.0f) << c.how;
        EXPECT_GE(d.lowestGear, 1) << c.how;  // second gear or above
        EXPECT_LT(d.widestDegrees, 70.0f) << c.how;
        EXPECT_GE(d.recoverSeconds, 0.0f) << c.how;
        EXPECT_LE(d.recoverSeconds, 2.0f) << c.how;
    }
}

TEST(CarSimulation, FullLockIntoTheDriftOnFullGasSpinsTheCar) {
    // Positive steer counter-steers in the cases above, so -1 is full lock the other way.
    const test::HeldDrift d = test::RunHeldDrift(CarDescription{}, -1.0f);
    EXPECT_GT(d.widestDegrees, 90.0f);
}

TEST(CarSimulation, NonFiniteInputsReadAsReleased) {
    TestDrive drive(CarDescription{});
    // The car has to be moving, or a steering input that got through would hardly move it
    // sideways.
    drive.AccelerateTo(40.0f);
    CarInputs bad;
    bad.throttle = std::nanf("");
    bad.steer = std::numeric_limits<float>::infinity();
    bad.brake = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 50; ++i) drive.Step(bad);
    // Steering clamped to full lock would also leave the state finite, which is why the sideways
    // position is checked too.
    EXPECT_TRUE(drive.chassis.IsFinite());
    EXPECT_NEAR(drive.chassis.position.x, 0.0f, 0.05f);  // infinite steer became centred
}

// Same inputs, same trajectory, bit for bit: replays and the autopilot rely on it.
uint64_t TrajectoryHash(const CarDescription& car) {
    TestDrive drive(car);
    // Any start value would do, as hashes are compared with each other and not with a stored one.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float v) {
        uint32_t bits;
        // Copying the bits catches differences that a comparison of floats misses, such as 0.0
        // against -0.0.
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int i = 0; i < 50 * 12; ++i) {
        CarInputs in;
        // Full gas for 6 seconds, then part gas. Steering sets in at step 201 and the handbrake is
        // on from step 321 to 349, so the run covers grip, slides and recovery inputs.
        in.throttle = i < 300 ? 1.0f : 0.4f;
        in.steer = i > 200 ? std::sin(static_cast<float>(i) * 0.03f) : 0.0f;
        in.handbrake = i > 320 && i < 350;
        drive.Step(in);
        const ChassisState& s = drive.chassis;
        for (float v : {s.position.x, s.position.y, s.position.z, s.rotation.w, s.rotation.x,
                        s.rotation.y, s.rotation.z, s.velocity.x, s.velocity.z})
            mix(v);
    }
    return hash;
}

TEST(CarSimulation, SameInputsGiveTheSameTrajectoryBitForBit) {
    CarDescription car;
    EXPECT_EQ(TrajectoryHash(car), TrajectoryHash(car));
    CarDescription other = car;
    // A change of one percent has to show, or equal hashes above would prove little.
    other.grip *= 1.01f;
    EXPECT_NE(TrajectoryHash(car), TrajectoryHash(other));
}

TEST(CarSimulation, HoldingTheBrakeAtAStandstillReverses) {
    TestDrive drive(CarDescription{});
    CarInputs back;
    back.brake = 1.0f;
    for (int i = 0; i < 100; ++i) drive.Step(back);
    EXPECT_EQ(drive.sim.gearbox().direction(), -1);
    EXPECT_LT(drive.sim.speedKmh(), -5.0f);
    EXPECT_GE(drive.sim.speedKmh(), -31.0f);
}

TEST(CarSimulation, BrakingFromSpeedStopsTheCarWithAbsWorking) {
    TestDrive drive(CarDescription{});
    drive.AccelerateTo(100.0f);
    CarInputs stop;
    stop.brake = 1.0f;
    bool absSeen = false;
    float seconds = 0.0f;
    // Ends at walking pace, because a brake held at a standstill selects reverse. The limit of 10
    // seconds ends the loop if the car does not slow down, and the check below then fails.
    while (drive.sim.speedKmh() > 1.0f && seconds < 10.0f) {
        drive.Step(stop);
        // Remembers a single active step, since ABS need not be working at the moment the loop
        // ends.
        absSeen = absSeen || drive.sim.absActive();
        seconds += 0.02f;
    }
    EXPECT_LT(seconds, 5.0f);
    EXPECT_TRUE(absSeen);
}

}  // namespace
}  // namespace td
