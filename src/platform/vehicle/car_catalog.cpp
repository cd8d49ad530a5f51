/*
 * Keeps one program-wide list of valid car descriptions, sorted by number without duplicates.
 */
#include "platform/vehicle/car_catalog.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace td {
namespace {
std::vector<CarDescription>& Cars() {
    // Built on first use, so registration during static initialisation finds it ready.
    static std::vector<CarDescription> cars;
    return cars;
}
}  // namespace

bool CarCatalog::Add(const CarDescription& car) {
    if (auto error = ValidateCarDescription(car)) {
        Debug::LogError("car description refused: " + *error);
        return false;
    }
    auto& cars = Cars();
    auto at = std::find_if(cars.begin(), cars.end(),
                           [&](const CarDescription& c) { return c.number >= car.number; });
    // With cars 3 and 7 listed, adding 5 inserts before 7, while adding 7 overwrites it. An
    // insertion can move the elements, so pointers from Find should not be kept across Add.
    if (at != cars.end() && at->number == car.number)
        *at = car;
    else
        cars.insert(at, car);
    return true;
}

const CarDescription* CarCatalog::Find(int number) {
    for (const CarDescription& c : Cars())
        if (c.number == number) return &c;
    return nullptr;
}

const std::vector<CarDescription>& CarCatalog::All() {
    return Cars();
}

}  // namespace td
