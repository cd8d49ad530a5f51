/*
 * Derives each car from its number: a table supplies name and paint, and the car's place in the
 * line-up blends nearly everything else between the first car's value and the last one's. Changing
 * either end of a blend therefore shifts the cars in between too. A static initializer hands the
 * finished list to the catalog before main needs it.
 */
#include "content/garage_cars.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/car_catalog.h"

namespace td {
namespace {

// Rows are found by car number minus one, so their order decides which car gets which name and
// colour.
struct Look {
    const char* name;
    Color color;
};

// Cars climb in power, grip and top speed; each step keeps enough rear
// slip to drift, and the heavier, faster cars get more downforce.
constexpr Look kLooks[20] = {
    {"Hatch", {0.85f, 0.15f, 0.12f, 1}},   {"Coupe", {0.15f, 0.45f, 0.85f, 1}},
    {"Roadster", {0.95f, 0.75f, 0.1f, 1}}, {"Sprint", {0.2f, 0.7f, 0.3f, 1}},
    {"Touring", {0.9f, 0.9f, 0.92f, 1}},   {"Street", {0.1f, 0.1f, 0.12f, 1}},
    {"Rally", {0.95f, 0.45f, 0.05f, 1}},   {"Drifter", {0.6f, 0.2f, 0.75f, 1}},
    {"Falcon", {0.3f, 0.3f, 0.35f, 1}},    {"Viper", {0.1f, 0.55f, 0.2f, 1}},
    {"Cobalt", {0.1f, 0.25f, 0.65f, 1}},   {"Blaze", {0.8f, 0.05f, 0.05f, 1}},
    {"Arrow", {0.95f, 0.95f, 0.3f, 1}},    {"Phantom", {0.2f, 0.2f, 0.22f, 1}},
    {"Tempest", {0.3f, 0.7f, 0.9f, 1}},    {"Raptor", {0.85f, 0.4f, 0.6f, 1}},
    {"Titan", {0.55f, 0.55f, 0.6f, 1}},    {"Nova", {1.0f, 0.55f, 0.0f, 1}},
    {"Zenith", {0.95f, 0.95f, 0.95f, 1}},  {"Apex", {0.75f, 0.0f, 0.1f, 1}},
};

// The number must be 1 to 20, since it indexes the table unchecked.
CarDescription Car(int number) {
    const float u = static_cast<float>(number - 1) / 19.0f;  // 0 first .. 1 last
    auto lerp = [u](float a, float b) { return a + (b - a) * u; };
    CarDescription c;
    c.number = number;
    c.name = kLooks[number - 1].name;
    c.bodyColor = kLooks[number - 1].color;
    c.massKg = lerp(1150.0f, 1380.0f);
    c.bodySize = Vec3(lerp(1.75f, 1.98f), lerp(1.38f, 1.18f), lerp(4.0f, 4.6f));
    // Power grows by a constant ratio, about 9.7 percent per car, rather than by equal steps. Car
    // 10 gets about 207 kW, where a straight blend would give it 294, so the early cars stay close
    // together.
    c.powerKw = 90.0f * std::pow(520.0f / 90.0f, u);
    c.topSpeedKmh = lerp(170.0f, 320.0f);
    c.maxRpm = lerp(6800.0f, 8800.0f);
    c.peakTorqueRpm = lerp(4200.0f, 5800.0f);
    c.grip = lerp(1.02f, 1.32f);
    c.rearGrip = lerp(0.94f, 0.92f);
    c.slideGrip = lerp(0.76f, 0.82f);
    c.steerAngleLow = lerp(38.0f, 34.0f);
    c.steerAngleHigh = lerp(9.0f, 6.5f);
    c.steerFadeKmh = lerp(140.0f, 200.0f);
    c.maxDriftAngle = lerp(54.0f, 64.0f);  // more power, more angle
    c.brakeTorque = lerp(2400.0f, 4200.0f);
    c.handbrakeTorque = lerp(3800.0f, 5200.0f);
    c.downforce = lerp(0.8f, 4.0f);
    c.suspensionHz = lerp(1.8f, 2.4f);
    c.suspensionTravel = lerp(0.18f, 0.13f);
    c.wheelRadius = lerp(0.31f, 0.34f);
    c.shiftTime = lerp(0.25f, 0.1f);
    // This is a switch, not a blend: cars 1 to 13 have five gears, and 14 upwards have six with a
    // longer top gear.
    c.gearRatios = number >= 14 ? std::vector<float>{3.2f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f}
                                : std::vector<float>{3.4f, 2.2f, 1.5f, 1.15f, 0.92f};
    c.fuelCapacity = lerp(50.0f, 80.0f);
    return c;
}

// The variable exists only for its initializer's side effect. The table is constexpr and so is
// ready by then, but CarCatalog::Add must work during static initialization, whatever order the
// source files come in.
[[maybe_unused]] const bool kRegistered = [] {
    for (const CarDescription& car : GarageCars()) CarCatalog::Add(car);
    return true;
}();

}  // namespace

std::vector<CarDescription> GarageCars() {
    std::vector<CarDescription> cars;
    for (int n = 1; n <= 20; ++n) cars.push_back(Car(n));
    return cars;
}

}  // namespace td
