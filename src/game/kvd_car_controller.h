#pragma once
// KVD_CarControllerV3: the vehicle package's car (KVD_CarController) with this
// game's drift and hit scoring state. Every car of the game's scenes is one,
// and scenes and scenarios name cars by this type: its fields and the
// package's both answer to "KVD_CarControllerV3.<name>".
//
// The scoring belongs in overrides of the package's events here: OnCarStep
// (every simulated physics step, after the drift state) and OnCarCollision
// (first on every collision). Until it is written the state keeps its
// defaults.

#include "platform/vehicle/kvd_car_controller.h"

namespace td {

class KVD_CarControllerV3 : public KVD_CarController {
  public:
    float driftCount = 0.0f;      // points of the drift in progress
    float edgeDriftCount = 0.0f;  // edge-drift points of the drift in progress
    float driftTime = 0.0f;       // physics steps spent in the drift in progress
    float totalDrift = 0.0f;      // banked drift points of the play
    float totalEdgeDrift = 0.0f;  // banked edge-drift points of the play
    bool isEdgeDrift = false;     // an edge is sensed during this drift
    float driftMultiply = 1.0f;   // combo multiplier
    bool driftRecorded = false;
    bool canHit = true;  // the next collision counts as a hit

    void ResetPlayerCar() { ResetCar(); }
    void EnableHitAgain() { canHit = true; }
};

}  // namespace td
