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
        const test::HandbrakeTurn turn = test::RunHandbrakeTurn(car, 1.3f);
        EXPECT_GE(turn.slideSeconds, 1.0f) << car.name;
        EXPECT_GE(turn.recoverSeconds, 0.0f) << car.name;
        EXPECT_LE(turn.recoverSeconds, 2.0f) << car.name;
    }
}

// Gas and counter-steer after the kick: every car sweeps on at speed (the
// fast cars' long first gear is a driving gear at 60 km/h).
TEST(GarageCars, EveryCarHoldsADriftOnTheGas) {
    for (const CarDescription& car : GarageCars()) {
        const test::HeldDrift d = test::RunHeldDrift(car, 0.5f);  // half counter-steer
        EXPECT_GE(d.slideSeconds, 1.8f) << car.name;
        EXPECT_GT(d.slowestKmh, 40.0f) << car.name;
        EXPECT_GE(d.recoverSeconds, 0.0f) << car.name;
        EXPECT_LE(d.recoverSeconds, 2.0f) << car.name;
    }
}

}  // namespace
}  // namespace td
