#include "platform/render/vehicle_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_description.h"

namespace td {
namespace {

VehicleWheels ViewOf(const CarController& car) {
    VehicleWheels v;
    v.car = &car;
    // Until the car has a simulation its wheel states are defaults at the
    // world origin; the renderer then draws the body's own wheels.
    if (!car.simulation()) return v;
    v.wheels = &car.wheels();
    if (const CarDescription* d = car.description()) v.tyreWidth = 0.13f * d->bodySize.x;
    return v;
}

}  // namespace

VehicleWheels WheelsOf(const GameObject& object) {
    if (auto* car = object.GetComponentInParent<CarController>()) return ViewOf(*car);
    return {};
}

void CollectVehicles(std::vector<VehicleWheels>& out) {
    out.clear();
    Object::ForEachLiveComponent([&out](Component& c) {
        if (auto* car = dynamic_cast<CarController*>(&c); car && car->isActiveAndEnabled())
            out.push_back(ViewOf(*car));
        return true;
    });
}

}  // namespace td
