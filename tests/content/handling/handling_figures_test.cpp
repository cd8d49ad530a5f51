// The handling the game promises, checked on the lightest, a middle and the
// most powerful (and heaviest) garage car through the report's own runs:
// the same figures docs/handling.md lists, driven only through the inputs.

#include <gtest/gtest.h>

#include "content/garage_cars.h"
#include "content/handling/handling_report.h"

namespace td::handling {
namespace {

class HandlingFigures : public testing::TestWithParam<int> {};

TEST_P(HandlingFigures, MeetTheHandlingTargets) {
    const CarDescription car = GarageCars()[static_cast<size_t>(GetParam() - 1)];
    const CarFigures f = MeasureCar(car);
    const std::string row = HandlingReport({f});
    SCOPED_TRACE(row.substr(row.find("| " + std::to_string(f.number) + " ")));
    // The angle is the driver's: narrow to wide on the 30 m circle.
    EXPECT_GT(f.smallestAngle, 0.0f);
    EXPECT_LE(f.smallestAngle, 15.0f);
    EXPECT_GE(f.largestAngle, car.powerKw > 400.0f ? 60.0f : 50.0f);
    // Over-rotation spins; both ways out of a drift end it in time.
    EXPECT_GT(f.spinSeconds, 0.0f);
    EXPECT_GT(f.exitCounterSteer, 0.0f);
    EXPECT_LE(f.exitCounterSteer, 0.8f);
    EXPECT_GT(f.exitLiftOff, 0.0f);
    EXPECT_LE(f.exitLiftOff, 1.5f);
    EXPECT_GT(f.transitionSeconds, 0.0f);         // a flick from a right to a left drift
    EXPECT_GE(f.handbrakeSlip, 0.3f * kRad2Deg);  // the handbrake starts a slide at 30 km/h
    // Braking into a turn moves weight off the rear and loosens it.
    EXPECT_GE(f.brakeInSlip, f.coastInSlip);
    EXPECT_GT(f.brakeInSlip, 0.2f * kRad2Deg);
    // Walls: a glance keeps most of the speed and slides on along the wall;
    // a head-on hit bounces back a little and costs damage.
    EXPECT_GE(f.glanceKept, 0.6f);
    EXPECT_GE(f.glanceAlongKmh, 30.0f);
    EXPECT_GT(f.wallScrapeKmh, 10.0f);  // never pinned to a wall with the gas held
    EXPECT_GE(f.headOnBounceKmh, 3.0f);
    EXPECT_LE(f.headOnBounceKmh, 30.0f);
    EXPECT_GT(f.headOnDamage, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(LightMiddlePowerful, HandlingFigures, testing::Values(1, 10, 20));

}  // namespace
}  // namespace td::handling
