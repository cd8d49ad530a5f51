#include <string>

#include "content/car_models/car_model.h"

namespace td {
namespace models {

CarShape GarageCarShape(int number) {
    switch (number) {
        case 1:
            return HatchShape(0);  // Hatch
        case 2:
            return CoupeShape(0);  // Coupe
        case 3:
            return OpenShape(0);  // Roadster
        case 4:
            return HatchShape(1);  // Sprint
        case 5:
            return SaloonShape(0);  // Touring
        case 6:
            return SaloonShape(1);  // Street
        case 7:
            return HatchShape(2);  // Rally
        case 8:
            return CoupeShape(1);  // Drifter
        case 9:
            return MuscleShape(0);  // Falcon
        case 10:
            return OpenShape(1);  // Viper
        case 11:
            return CoupeShape(2);  // Cobalt
        case 12:
            return MuscleShape(1);  // Blaze
        case 13:
            return SuperShape(0);  // Arrow
        case 14:
            return SaloonShape(2);  // Phantom
        case 15:
            return UtilityShape(0);  // Tempest
        case 16:
            return UtilityShape(1);  // Raptor
        case 17:
            return UtilityShape(2);  // Titan
        case 18:
            return SuperShape(1);  // Nova
        case 19:
            return SuperShape(2);  // Zenith
        case 20:
            return SuperShape(3);  // Apex
        default:
            return HatchShape(0);
    }
}

std::vector<WheelMount> WheelMountsOf(const CarDescription& car) {
    // Where the car's simulation hangs its wheels (axles on 0.62 of the
    // length, split by the weight on the front), and as far out as the
    // renderer shows them once it drives.
    const Vec3 size = car.bodySize;
    const float width = 0.13f * size.x;
    const float x = 0.5f * size.x + 0.02f - 0.5f * width;
    const float wheelbase = 0.62f * size.z;
    const float front = wheelbase * (1.0f - car.weightFront), rear = -wheelbase * car.weightFront;
    const float y = -0.5f * size.y + car.wheelRadius;
    return {{{-x, y, front}, car.wheelRadius, width},
            {{x, y, front}, car.wheelRadius, width},
            {{-x, y, rear}, car.wheelRadius, width},
            {{x, y, rear}, car.wheelRadius, width}};
}

}  // namespace models

int CarModel(MeshLibrary& library, const CarDescription& car) {
    const std::string name = "car" + std::to_string(car.number) + ":" + car.name;
    if (int id = library.Find(name)) return id;
    const models::CarShape shape = models::GarageCarShape(car.number);
    LibraryMesh wheel;
    wheel.name = name + ":wheel";
    wheel.data = models::BuildWheel(shape.rim);
    LibraryMesh body;
    body.name = name;
    body.data = models::BuildCarBody(shape, car.bodySize);
    body.wheelMesh = library.Add(std::move(wheel));
    body.wheels = models::WheelMountsOf(car);
    return library.Add(std::move(body));
}

}  // namespace td
