/*
 * Each frame this turns the active player car's speed into a whole number with its unit and writes
 * it to the Text on the same object.
 */
#include "content/speedometer.h"

#include <cmath>
#include <cstdio>

#include "game/data/round_to_even.h"
#include "platform/engine/reflection.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_settings.h"

namespace td {

void Speedometer::Update() {
    auto* text = GetComponent<Text>();
    const KVD_SceneManager* manager = KVD_SceneManager::Instance();
    const KVD_CarController* car = manager ? manager->activePlayerVehicle.get() : nullptr;
    // With no active car the Text keeps its last reading.
    if (!text || !car) return;
    const bool miles = KVD_Settings::Instance().speedUnit == SpeedUnit::MPH;
    // The speed counts as km/h, so only miles need a factor; the sign is dropped, so -12 reads as
    // 12.
    float speed = std::abs(car->speed());
    if (miles) speed *= KVD_Settings::kMilesPerKilometre;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f %s", RoundHalfEven(speed), miles ? "MPH" : "KMH");
    text->text = buf;
}

TD_REGISTER_COMPONENT(Speedometer) {}

}  // namespace td
