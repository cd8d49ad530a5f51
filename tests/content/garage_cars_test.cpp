#include "content/garage_cars.h"

#include <gtest/gtest.h>

#include "platform/vehicle/flat_ground.h"

namespace td {
namespace {

TEST(GarageCars, TwentyValidCarsFromModestToFast) {
    const auto cars = GarageCars();
    ASSERT_EQ(cars.size(), 20u);
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(ValidateCarDescription(cars[i]), std::nullopt) << cars[i].name;
        EXPECT_EQ(cars[i].number, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GT(cars[i].powerKw, cars[i - 1].powerKw);
            EXPECT_GT(cars[i].topSpeedKmh, cars[i - 1].topSpeedKmh);
        }
    }
}

// Every car must drift the same way a player learns on car 1: handbrake and
// lock at 60 km/h slides the rear, letting go brings it back.
TEST(GarageCars, EveryCarDriftsOnTheHandbrakeAndRecovers) {
    for (const CarDescription& car : GarageCars()) {
        test::TestDrive drive(car);
        drive.AccelerateTo(60.0f);
        float slide = 0.0f;
        const float start = drive.time;
        while (drive.time - start < 2.0f) {
            CarInputs in;
            if (drive.time - start < 0.7f) {
                in.handbrake = true;
                in.steer = -1.0f;
            } else {
                in.throttle = 1.0f;
            }
            drive.Step(in);
            if (std::abs(drive.RearRightSlip()) > 0.25f) slide += 0.02f;
        }
        float recover = -1.0f;
        const float release = drive.time;
        while (drive.time - release < 3.0f && recover < 0.0f) {
            drive.Step(CarInputs{});
            if (std::abs(drive.RearRightSlip()) <= 0.25f) recover = drive.time - release;
        }
        EXPECT_GE(slide, 1.0f) << car.name;
        EXPECT_GE(recover, 0.0f) << car.name;
        EXPECT_LE(recover, 2.0f) << car.name;
    }
}

// Gas and counter-steer after the kick: every car sweeps on at speed (the
// fast cars' long first gear is a driving gear at 60 km/h).
TEST(GarageCars, EveryCarHoldsADriftOnTheGas) {
    for (const CarDescription& car : GarageCars()) {
        const test::HeldDrift d = test::RunHeldDrift(car, 1.0f);
        EXPECT_GE(d.slideSeconds, 1.8f) << car.name;
        EXPECT_GT(d.slowestKmh, 40.0f) << car.name;
        EXPECT_GE(d.recoverSeconds, 0.0f) << car.name;
        EXPECT_LE(d.recoverSeconds, 2.0f) << car.name;
    }
}

}  // namespace
}  // namespace td
