/*
 * Checks that ValidateCarDescription accepts a default description and refuses one with a single
 * spoiled field. The error text has to name both the car and the field.
 */
#include "platform/vehicle/car_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace td {
namespace {

TEST(CarDescription, DefaultsAreUsable) {
    EXPECT_EQ(ValidateCarDescription({}), std::nullopt);
}

struct BadCase {
    const char* field;
    std::function<void(CarDescription&)> spoil;
};

TEST(CarDescription, BadValuesAreRefusedNamingCarAndField) {
    // NaN fails every ordered comparison, so a check that only asks whether a value is too small
    // or too large would let it through.
    const BadCase cases[] = {
        {"massKg", [](CarDescription& c) { c.massKg = 0.0f; }},
        {"massKg", [](CarDescription& c) { c.massKg = std::nanf(""); }},
        {"powerKw", [](CarDescription& c) { c.powerKw = -5.0f; }},
        {"grip", [](CarDescription& c) { c.grip = INFINITY; }},
        {"wheelRadius", [](CarDescription& c) { c.wheelRadius = 3.0f; }},
        {"maxDriftAngle", [](CarDescription& c) { c.maxDriftAngle = 95.0f; }},
        {"gearRatios", [](CarDescription& c) { c.gearRatios.clear(); }},
        {"gearRatios[2]",
         [](CarDescription& c) {
             // The third ratio is higher than the second, and the error names it by its index from
             // zero.
             c.gearRatios = {3.0f, 2.0f, 2.5f};
         }},
        {"peakTorqueRpm", [](CarDescription& c) { c.peakTorqueRpm = c.maxRpm + 100.0f; }},
        {"bodyColor[1]", [](CarDescription& c) { c.bodyColor.g = 2.0f; }},
        {"suspensionTravel", [](CarDescription& c) { c.suspensionTravel = 0.04f; }},
        {"name", [](CarDescription& c) { c.name.clear(); }},
    };
    for (const BadCase& bad : cases) {
        // A fresh car for each case keeps one spoiled field from hiding another.
        CarDescription car;
        car.number = 7;
        car.name = "Rocket";
        bad.spoil(car);
        const auto error = ValidateCarDescription(car);
        // Stops the test here, because the lines below read the error's text.
        ASSERT_TRUE(error.has_value()) << bad.field;
        EXPECT_NE(error->find("car 7"), std::string::npos) << *error;
        EXPECT_NE(error->find(bad.field), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace td
