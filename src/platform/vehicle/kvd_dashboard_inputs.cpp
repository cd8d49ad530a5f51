/*
 * Copies the state of the active player car into plain fields each frame for the dashboard to
 * read. Update finds the car through the scene manager and passes it to ReadFrom, which copies its
 * readings or, for null, writes resting values. The fields are then registered by name for
 * reflection.
 */
#include "platform/vehicle/kvd_dashboard_inputs.h"

#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/vehicle/kvd_scene_manager.h"

namespace td {

void KVD_DashboardInputs::Update() {
    const KVD_SceneManager* manager = KVD_SceneManager::Instance();
    // A missing manager and a manager without a car both reach ReadFrom as null, so old readings
    // are cleared in either case.
    ReadFrom(manager ? manager->activePlayerVehicle.get() : nullptr);
}

void KVD_DashboardInputs::ReadFrom(const KVD_CarController* car) {
    hasVehicle = car != nullptr;
    if (!car) {
        // These values match the member defaults. maxEngineRPM is 0 here, so a reader must check
        // hasVehicle before dividing by it; recordMode is left as it was.
        RPM = KMH = engineHeat = fuelTank = maxEngineRPM = 0.0f;
        Gear = 0;
        direction = 1;
        NGear = true;
        changingGear = ABS = ESP = Park = Headlights = false;
        indicators = IndicatorState::Off;
        return;
    }
    RPM = car->engineRPM();
    // The car's speed is signed along its heading: -20 km/h shows as 20.
    KMH = std::abs(car->speed());
    Gear = car->currentGear();
    direction = car->direction();
    NGear = car->NGear();
    changingGear = car->changingGear();
    ABS = car->ABSAct();
    ESP = car->ESPAct();
    Park = car->handbrakeOn();
    Headlights = car->headlightsOn;
    indicators = car->indicatorsOn;
    engineHeat = car->engineHeat();
    fuelTank = car->fuelTank();
    maxEngineRPM = car->maxEngineRPM();
}

TD_REGISTER_COMPONENT(KVD_DashboardInputs) {
    type.Field("RPM", &KVD_DashboardInputs::RPM);
    type.Field("KMH", &KVD_DashboardInputs::KMH);
    type.Field("Gear", &KVD_DashboardInputs::Gear);
    type.Field("direction", &KVD_DashboardInputs::direction);
    type.Field("NGear", &KVD_DashboardInputs::NGear);
    type.Field("changingGear", &KVD_DashboardInputs::changingGear);
    type.Field("ABS", &KVD_DashboardInputs::ABS);
    type.Field("ESP", &KVD_DashboardInputs::ESP);
    type.Field("Park", &KVD_DashboardInputs::Park);
    type.Field("Headlights", &KVD_DashboardInputs::Headlights);
    type.Field("indicators", &KVD_DashboardInputs::indicators);
    type.Field("engineHeat", &KVD_DashboardInputs::engineHeat);
    type.Field("fuelTank", &KVD_DashboardInputs::fuelTank);
    type.Field("maxEngineRPM", &KVD_DashboardInputs::maxEngineRPM);
    type.Field("recordMode", &KVD_DashboardInputs::recordMode);
    type.Field("hasVehicle", &KVD_DashboardInputs::hasVehicle);
}

}  // namespace td
