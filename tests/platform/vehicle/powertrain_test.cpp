/*
 * Tests the engine's torque curve, the gearbox and the tyre curve each alone, with no running
 * engine, scene or car. The parts are built from a default car description or plain numbers and
 * fed by hand, so a failure here points at one part and not at how the simulation joins them.
 */
#include "platform/vehicle/powertrain.h"

#include <gtest/gtest.h>

#include "platform/vehicle/tyre_model.h"

namespace td {
namespace {

TEST(EngineModel, RatedPowerAtThePeakAndNothingAtTheLimiter) {
    CarDescription car;
    EngineModel engine(car);
    float best = 0.0f;
    // Power is torque times angular speed, and rpm * 2 pi / 60 is that speed in rad/s: 300 Nm at
    // 6000 rpm is about 188 kW.
    for (float rpm = car.idleRpm; rpm < car.maxRpm; rpm += 10.0f)
        best = std::max(best, engine.FullTorque(rpm) * rpm * 2.0f * kPi / 60.0f);
    EXPECT_NEAR(best / 1000.0f, car.powerKw, car.powerKw * 0.01f);
    EXPECT_EQ(engine.FullTorque(car.maxRpm), 0.0f);
    EXPECT_FLOAT_EQ(engine.FullTorque(car.peakTorqueRpm), engine.peakTorque());
}

TEST(Gearbox, ShiftsUpWithAPauseWithoutDriveAndDownAgain) {
    CarDescription car;
    Gearbox box(car, 4.0f);
    box.Update(0.95f * car.maxRpm, car.maxRpm, car.idleRpm, 0.02f);
    // Gears count from 0, so this is the second one.
    EXPECT_EQ(box.gear(), 1);
    EXPECT_TRUE(box.changingGear());
    EXPECT_EQ(box.Ratio(), 0.0f);
    // One second of steps lets the change finish, at revs that must not start another.
    for (int i = 0; i < 50; ++i) box.Update(3000.0f, car.maxRpm, car.idleRpm, 0.02f);
    EXPECT_FALSE(box.changingGear());
    box.Update(1200.0f, car.maxRpm, car.idleRpm, 0.02f);
    EXPECT_EQ(box.gear(), 0);
    box.SetDirection(-1);
    for (int i = 0; i < 50; ++i) box.Update(6900.0f, car.maxRpm, car.idleRpm, 0.02f);
    EXPECT_EQ(box.gear(), 0);  // reverse has one gear
    EXPECT_LT(box.Ratio(), 0.0f);
}

TEST(TyreModel, PeaksAtOneSlidesLowerAndSharesTheFrictionCircle) {
    TyreModel tyre(0.14f, 0.12f, 0.78f);
    EXPECT_NEAR(tyre.Curve(1.0f), 1.0f, 1e-4f);
    EXPECT_LT(tyre.Curve(0.9f), 1.0f);
    EXPECT_LT(tyre.Curve(1.1f), 1.0f);
    EXPECT_NEAR(tyre.Curve(200.0f), 0.78f, 0.02f);
    // 0.14 is the sideways slip of the peak, so the whole load of 1000 comes back as force.
    const TyreForce corner = tyre.Force(0.14f, 0.0f, 1000.0f);
    EXPECT_NEAR(corner.lateral, -1000.0f, 1.0f);  // pushes against the slide
    const TyreForce cornerAndSpin = tyre.Force(0.14f, 0.3f, 1000.0f);
    EXPECT_GT(cornerAndSpin.longitudinal, 0.0f);
    EXPECT_LT(std::abs(cornerAndSpin.lateral), 0.5f * std::abs(corner.lateral));
    EXPECT_LE(std::hypot(cornerAndSpin.lateral, cornerAndSpin.longitudinal), 1000.0f);
}

}  // namespace
}  // namespace td
