#pragma once
// CarCatalog: the garage's car descriptions by number. Content registers them
// at start-up; a car controller finds its description by number, so a car
// cloned from a template (which copies registered fields only) drives the same.

#include <vector>

#include "platform/vehicle/car_description.h"

namespace td {

class CarCatalog {
  public:
    // Validates first; a refused description is logged as an error and left
    // out. Re-adding a number replaces the earlier description.
    static bool Add(const CarDescription& car);
    static const CarDescription* Find(int number);
    static const std::vector<CarDescription>& All();  // in number order
};

}  // namespace td
