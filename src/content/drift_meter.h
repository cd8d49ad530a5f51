#pragma once
// DriftMeter: the practice course's drift readout, so a player sees what the
// scoring rewards: the car's drift angle now, the points of the running
// drift (one per physics step drifting, times the combo, as the level
// scoring counts them) and the best drift banked so far.

#include "platform/engine/component.h"

namespace td {

class KVD_CarController;
class Text;

class DriftMeter : public Component {
  public:
    Ref<KVD_CarController> car;
    Ref<Text> angleText;
    Ref<Text> pointsText;
    Ref<Text> bestText;

    float angleDegrees = 0.0f;  // heading to travel, 0 below 10 km/h
    float points = 0.0f;        // of the drift in progress
    float best = 0.0f;          // the best drift banked

    void FixedUpdate() override;
    void Update() override;

  private:
    float steps_ = 0.0f;
    float multiplier_ = 1.0f;
};

}  // namespace td
