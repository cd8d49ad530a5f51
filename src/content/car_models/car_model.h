#pragma once
// The look of a garage car: its body mesh (paint, glass, trim, lamps and
// brake lights) and its wheel, made from its CarShape and fitted into its
// body box, wheels where the car's simulation puts them.

#include "content/car_models/car_shape.h"
#include "platform/engine/mesh_library.h"
#include "platform/vehicle/car_description.h"

namespace td {

namespace models {
// The car body alone (no wheels), in the body box's frame: its centre at
// the box's centre, the ground at -size.y / 2.
MeshData BuildCarBody(const CarShape& shape, Vec3 size);
// The parts a shape calls for beyond the body and greenhouse.
void AddCarExtras(ModelBuilder& b, const CarShape& shape, Vec3 size);
// Where the wheels stand, in the body box's frame.
std::vector<WheelMount> WheelMountsOf(const CarDescription& car);
// The shape of garage car `number` (1..20); the first for any other number.
CarShape GarageCarShape(int number);
}  // namespace models

// Id of the car's body in the library (its wheel mesh attached), built the
// first time the car is asked for and found after.
int CarModel(MeshLibrary& library, const CarDescription& car);

}  // namespace td
