/*
 * Checks a car description and returns the first problem as a message naming the car, or nullopt
 * when it passes. Single-value ranges are tested first, then the rules between fields, then the
 * gears and the colour. The order matters: later checks compare and divide by values that the
 * range table has already shown to be finite and within bounds.
 */
#include "platform/vehicle/car_description.h"

#include <cmath>
#include <sstream>

namespace td {
namespace {

// One range check per field, written as a table below so adding a field to the
// description means adding one line here.
struct Range {
    const char* field;
    float value;
    float min;
    float max;
};

std::string Prefix(const CarDescription& car) {
    std::ostringstream s;
    s << "car " << car.number << " '" << car.name << "': ";
    return s.str();
}

}  // namespace

std::optional<std::string> ValidateCarDescription(const CarDescription& car) {
    const std::string prefix = Prefix(car);
    if (car.name.empty()) return prefix + "name is empty";
    if (car.number < 1 || car.number > 99) return prefix + "number must be 1..99";

    // Bounds are inclusive at both ends. The table holds copies of the values, so it serves this
    // one call.
    const Range ranges[] = {
        {"massKg", car.massKg, 400.0f, 5000.0f},
        {"bodySize.x", car.bodySize.x, 1.2f, 3.0f},
        {"bodySize.y", car.bodySize.y, 0.8f, 3.0f},
        {"bodySize.z", car.bodySize.z, 2.5f, 7.0f},
        {"centreOfMassHeight", car.centreOfMassHeight, 0.05f, 1.5f},
        {"weightFront", car.weightFront, 0.3f, 0.7f},
        {"powerKw", car.powerKw, 20.0f, 1200.0f},
        {"idleRpm", car.idleRpm, 300.0f, 2000.0f},
        {"maxRpm", car.maxRpm, 3000.0f, 20000.0f},
        {"peakTorqueRpm", car.peakTorqueRpm, 1000.0f, 19000.0f},
        {"reverseRatio", car.reverseRatio, 0.5f, 8.0f},
        {"shiftTime", car.shiftTime, 0.0f, 1.5f},
        {"topSpeedKmh", car.topSpeedKmh, 60.0f, 450.0f},
        {"wheelRadius", car.wheelRadius, 0.2f, 0.6f},
        {"grip", car.grip, 0.3f, 2.5f},
        {"rearGrip", car.rearGrip, 0.5f, 1.5f},
        {"slideGrip", car.slideGrip, 0.3f, 1.0f},
        {"steerAngleLow", car.steerAngleLow, 5.0f, 60.0f},
        {"steerAngleHigh", car.steerAngleHigh, 1.0f, 60.0f},
        {"steerFadeKmh", car.steerFadeKmh, 10.0f, 400.0f},
        {"counterSteer", car.counterSteer, 0.0f, 3.0f},
        {"maxDriftAngle", car.maxDriftAngle, 20.0f, 80.0f},
        {"suspensionTravel", car.suspensionTravel, 0.03f, 0.6f},
        {"suspensionHz", car.suspensionHz, 0.5f, 5.0f},
        {"dampingRatio", car.dampingRatio, 0.05f, 2.0f},
        {"antiRoll", car.antiRoll, 0.0f, 2.0f},
        {"brakeTorque", car.brakeTorque, 100.0f, 20000.0f},
        {"handbrakeTorque", car.handbrakeTorque, 100.0f, 20000.0f},
        {"downforce", car.downforce, 0.0f, 20.0f},
        {"fuelCapacity", car.fuelCapacity, 1.0f, 500.0f},
    };
    for (const Range& r : ranges) {
        // NaN fails both comparisons, so test for the good case.
        if (!(std::isfinite(r.value) && r.value >= r.min && r.value <= r.max)) {
            std::ostringstream s;
            s << prefix << r.field << " must be in " << r.min << ".." << r.max << ", got "
              << r.value;
            return s.str();
        }
    }
    // The ranges alone would let a peak of 19000 through with a maximum of 3000. Together with the
    // next check this enforces idle < peak < maximum, with equal values refused.
    if (car.peakTorqueRpm >= car.maxRpm) return prefix + "peakTorqueRpm must be below maxRpm";
    if (car.idleRpm >= car.peakTorqueRpm) return prefix + "idleRpm must be below peakTorqueRpm";
    // The car must stand on its springs without sitting on the bump stops.
    const float staticSag = 9.81f / std::pow(2.0f * 3.14159265f * car.suspensionHz, 2.0f);
    // Sag under the car's own weight is g / (2 pi f)^2, so it depends on the frequency and not on
    // the mass. At 1.5 Hz it is about 0.11 m, which needs at least 0.138 m of travel. The
    // frequency is at least 0.5 here, so the division is sound.
    if (staticSag > 0.8f * car.suspensionTravel)
        return prefix + "suspensionTravel too short for suspensionHz (the car would bottom out)";
    // Equal angles pass, giving a car whose steering does not narrow with speed.
    if (car.steerAngleHigh > car.steerAngleLow)
        return prefix + "steerAngleHigh must not exceed steerAngleLow";

    // Refused separately because the loop below would accept an empty list without a single check.
    if (car.gearRatios.empty()) return prefix + "gearRatios is empty";
    if (car.gearRatios.size() > 8) return prefix + "gearRatios has more than 8 gears";
    for (size_t i = 0; i < car.gearRatios.size(); ++i) {
        const float g = car.gearRatios[i];
        // The first gear has none before it to compare with. Ratios must fall strictly: 3.5, 2.1,
        // 2.1 is refused at index 2. The gear before has already passed, so it is known to be
        // finite.
        const bool descending = i == 0 || g < car.gearRatios[i - 1];
        if (!(std::isfinite(g) && g >= 0.3f && g <= 8.0f && descending)) {
            std::ostringstream s;
            s << prefix << "gearRatios[" << i
              << "] must be in 0.3..8 and below the gear before, got " << g;
            return s.str();
        }
    }
    // Covers all four components, alpha included; as in the range table, the test is for the good
    // case so that NaN is refused.
    for (int i = 0; i < 4; ++i) {
        const float c = car.bodyColor[i];
        if (!(std::isfinite(c) && c >= 0.0f && c <= 1.0f)) {
            std::ostringstream s;
            s << prefix << "bodyColor[" << i << "] must be in 0..1, got " << c;
            return s.str();
        }
    }
    return std::nullopt;
}

}  // namespace td
