#pragma once
// What the renderer reads from the cars: their wheel states, for the wheel
// meshes, skid marks and smoke. Kept in one place so the renderer knows one
// vehicle interface.

#include <array>
#include <vector>

#include "platform/vehicle/wheel_state.h"

namespace td {

class GameObject;

struct VehicleWheels {
    const void* car = nullptr;  // identity of the car, for skid-mark tracks
    const std::array<WheelState, 4>* wheels = nullptr;
    float tyreWidth = 0.22f;
};

// The wheels of the car `object` belongs to (itself or an ancestor); wheels is
// null when it is not part of a car.
VehicleWheels WheelsOf(const GameObject& object);

// Every live car into `out` (cleared first; its capacity is reused).
void CollectVehicles(std::vector<VehicleWheels>& out);

}  // namespace td
