#pragma once
// The garage's 20 cars, from a modest first car to a fast last one. They are
// added to the CarCatalog at start-up.

#include <vector>

#include "platform/vehicle/car_description.h"

namespace td {

std::vector<CarDescription> GarageCars();

}  // namespace td
