#pragma once
// KVD_DashboardInputs: what the dashboard shows of the active player car,
// refreshed every frame. With no active player car every value is at rest.

#include "platform/engine/component.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {

class KVD_DashboardInputs : public Component {
  public:
    // The package's record and replay state. This package records nothing,
    // so it stays Neutral unless a scene or a test sets it.
    enum class RecordMode { Neutral = 0, Play = 1, Record = 2 };

    float RPM = 0.0f;
    float KMH = 0.0f;
    int Gear = 0;       // 0 = first
    int direction = 1;  // 1 forward, -1 reverse
    bool NGear = true;
    bool changingGear = false;
    bool ABS = false;
    bool ESP = false;
    bool Park = false;
    bool Headlights = false;
    IndicatorState indicators = IndicatorState::Off;
    float engineHeat = 0.0f;  // for the warning lamps
    float fuelTank = 0.0f;    // litres
    float maxEngineRPM = 0.0f;
    RecordMode recordMode = RecordMode::Neutral;
    bool hasVehicle = false;

    void Update() override;
    // Same as a frame's refresh, for one car (null clears).
    void ReadFrom(const KVD_CarController* car);
};

}  // namespace td
